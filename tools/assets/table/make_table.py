#!/usr/bin/env python3
"""Generates web/references/转写表.pdf, the transliteration table, from the
engine's own rule tables, and records what it was made from in
tools/assets/made_from/ (lib/made_from.py) so that a test can tell when the
committed document no longer matches the tables or the translator.

Usage: make_table.py [--html FILE]   (--html also keeps the HTML for review)
"""

import argparse
import hashlib
import re
import unicodedata
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "lib"))

import made_from  # noqa: E402
import tables  # noqa: E402
import screening  # noqa: E402
from engine import Engine  # noqa: E402
from htmldoc import code_points, esc, with_code_points, page  # noqa: E402
from contents import number_headings, print_with_contents  # noqa: E402

REPO = tables.REPO_ROOT
OUTPUT = REPO / "web" / "references" / "转写表.pdf"
LOGO = REPO / "web" / "logo.png"

# Every file whose rules, stages or screened characters the document shows;
# the title page prints a checksum of them.
SOURCE_FILES = sorted(p.relative_to(REPO).as_posix() for p in tables.TABLES_DIR.glob("*.txt"))
# The same files as a reader names them to sha256sum (in the C locale the glob
# sorts as sorted() does), so that the printed checksum can be reproduced.
SOURCE_GLOBS = [tables.TABLES_DIR.relative_to(REPO).as_posix() + "/*.txt"]

# Words whose translations the document prints: a contraction of stage 8, and
# one after a character that stage 8 does not list.
CONTRACTED_EXAMPLE = "sapiens"
# Input that passes screening although it holds what the scheme has no rule
# for (two Cyrillic look-alikes outside the screened set, the capital stigma, a
# Latin letter with a diaeresis the scheme does not know, a hyphen, a stop,
# a Latin grave, the digamma), what is rewritten before screening (a
# ligature, full-width letters, a spacing breathing, several words), and an
# apostrophe before a Greek capital, which is screened as a quotation mark.
UNSCREENED_EXAMPLES = ["Cicerо", "Рlato", "ἸησοῦϚ", "Laocoön", "Marcus-Tullius", "Caesar.", "ﬁlius",
                       "Ｃａｅｓａｒ", "᾿Αθῆναι", "Marcus Tullius Cicero", "Ròma", "ϝάναξ", "'Αθῆναι"]
GOLDEN_WORDS = REPO / "tests" / "engine" / "golden" / "words.tsv"
GLIDE_ONSETS = {"伊": "i", "乌": "v"}
GLIDE_CHARS = {onset: char for char, onset in GLIDE_ONSETS.items()}
UNCONTRACTED_EXAMPLE = "Nyens"
# Words that get the two notes on the input itself: a Greek word with a Latin
# look-alike letter in it, a Latin word with a Greek one, a word mixing
# letters that have no look-alike, and a Greek word without its breathing.
INPUT_NOTE_EXAMPLES = ["Σωκρaτης", "Plατo", "Sωkrates", "Αθῆναι"]

RIMES = ["a1", "a5", "a", "e", "i", "o", "u", "y"]
RIME_LABELS = {"a1": "ae", "a5": "au"}
NASAL_VOWELS = ["a", "e", "i", "o", "u", "y"]
VOWEL_LETTERS = "aeiouy"
NO_ONSET = ""

# The set names in the table files are English notes for the maintainer; the
# document names the Greek sets in Chinese, with the terms of the case table.
DIACRITIC_TERMS = [
    ("no breathing or accent", "无气符和重音符"),
    ("no diacritic", "无附加符号"),
    ("smooth then rough breathing", "不送气符；送气符"),
    ("dialytika with an accent", "分音符和重音符"),
    ("length marks", "长短音符"),
    ("dialytika", "分音符"),
    ("smooth", "不送气符"),
    ("rough", "送气符"),
    ("circumflex", "扬抑音符"),
    ("acute", "扬音符"),
    ("grave", "抑音符"),
    (" and ", "、"),
]


def set_title(name):
    """The set's own name, without the "set N: " numbering of the table file."""
    return re.sub(r"^set \d+:\s*", "", name)


def diacritic_label(english):
    text = set_title(english)
    for en, zh in DIACRITIC_TERMS:
        text = text.replace(en, zh)
    return text


def is_latin_letters(text):
    return text.isascii() and text.isalpha()


def is_plain_greek(text):
    return all("\u03b1" <= c <= "\u03c9" for c in text)


class Tables:
    def __init__(self):
        self.engine = Engine()
        self.accent = tables.load_stage("accent.txt")
        self.lower_case = tables.load_stage("lower_case.txt")
        self.syllable = tables.load_stage("syllable.txt")
        self.nasal_merge = tables.load_stage("nasal_merge.txt")
        self.en_contract = tables.load_stage("en_contract.txt")
        self.glide = tables.load_stage("glide.txt")
        self.latin = tables.load_stage("latin.txt")
        self.nasal = tables.load_stage("nasal.txt")
        self.greek = tables.load_stage("greek.txt")
        self.old_names = tables.load_old_names()
        self.screening = screening.load()

        # Keys of the syllable table split into onset and rime.
        self.grid = {}          # (onset, rime) -> character
        self.onsets = []        # in table order
        self.singles = []       # keys that are neither a rime nor onset + rime
        self.rime_alone = {}    # rime -> character (vowel without onset)
        for rule_set in self.syllable:
            for key, value in rule_set.rules:
                if key in RIMES:
                    self.rime_alone[key] = value
                elif len(key) >= 2 and key[1:] in RIMES:
                    onset = key[0]
                    if onset not in self.onsets:
                        self.onsets.append(onset)
                    self.grid[(onset, key[1:])] = value
                else:
                    self.singles.append((key, value))
        self.syllable_of = {v: (o, r) for (o, r), v in self.grid.items()}
        for rime, value in self.rime_alone.items():
            self.syllable_of.setdefault(value, (NO_ONSET, rime))

    def all_rules(self, sets):
        return [rule for s in sets for rule in s.rules]

    def yields(self, right, target):
        """Whether a rule writing RIGHT gives the letter TARGET: the whole of
        it, or, for a consonant, one letter of a consonant cluster (x is cs,
        z is 6d, qu is qv). A cluster that stage 5 rewrites again (ph) gives
        what stage 5 makes of it instead."""
        if right == target:
            return True
        if target in VOWEL_LETTERS or any(v in right for v in VOWEL_LETTERS):
            return False
        if right in {left for left, _ in self.all_rules(self.nasal)}:
            return False
        return target in right

    def latin_sources(self, target):
        """Latin spellings that stages 3 and 5 turn into the target letters."""
        found = [target] if is_latin_letters(target) else []
        for left, right in self.all_rules(self.latin) + self.all_rules(self.nasal):
            if self.yields(right, target) and is_latin_letters(left) and left not in found:
                found.append(left)
        return found

    def greek_sources(self, target, plain_only):
        """Greek letters that stage 4 (and the ph rule of stage 5) turn into the target."""
        via = [target] + [left for left, right in self.all_rules(self.nasal) if right == target]
        found = []
        for left, right in self.all_rules(self.greek):
            if any(self.yields(right, v) for v in via) and not left.startswith("^") and left not in found:
                if plain_only and not is_plain_greek(left):
                    continue
                found.append(left)
        return found

    def onset_greek_sources(self, onset):
        found = [l for l in self.greek_sources(onset, plain_only=False)
                 if not any(v in self.greek_right(l) for v in "aeiouy")]
        if not found:
            found = self.greek_sources(onset, plain_only=True)
        if not found and any(r.startswith(onset) and len(r) > 1 for l, r in self.all_rules(self.greek)
                             if not l.startswith("^")):
            found = ["\u1ffe（送气符）"]
        return found

    def greek_right(self, left):
        for l, r in self.all_rules(self.greek):
            if l == left:
                return r
        return ""

    def protected_syllables(self):
        """Syllables after which stage 5 keeps an m before p, b or m as a syllable."""
        found = []
        for left, right in self.all_rules(self.nasal):
            if len(left) == 4 and left[2] == "m" and right == left[:2] + "2" + left[3]:
                if left[:2] not in found:
                    found.append(left[:2])
        return found


def sources_cell(latin, greek):
    parts = []
    if latin:
        parts.append('<span class="latin">' + esc(", ".join(latin)) + "</span>")
    if greek:
        parts.append('<span class="greek">' + esc(", ".join(greek)) + "</span>")
    return "<br>".join(parts) if parts else '<span class="muted">—</span>'


def onset_label(onset):
    return "（无）" if onset == NO_ONSET else esc(onset)


def section_title_page(t, digest):
    return f"""
<section class="title-page">
  <img src="{LOGO.as_uri()}" alt="">
  <div class="doc-title">拉丁语古希腊语汉字转写表</div>
  <div class="doc-subtitle">砚舟转写规则一览</div>
  <div class="doc-meta">
    本表由转写程序“砚舟”的规则表文件自动生成，<br>
    与程序所用规则逐条一致。<br>
    规则表校验值（SHA-256 前 16 位）：<span class="code">{digest[:16]}</span><br>
    <span class="small">即在程序源代码的根目录运行<br>
    <span class="code">LC_ALL=C sha256sum {esc(" ".join(SOURCE_GLOBS))} | sha256sum</span><br>
    所得的值：各规则表与列表文件的 SHA-256 清单再取 SHA-256。</span>
  </div>
</section>"""


# The chapters of this document that show each stage table's rules.
CHAPTERS_OF_TABLE = {"accent.txt": "九", "lower_case.txt": "九", "latin.txt": "五", "greek.txt": "六",
                     "nasal.txt": "五", "syllable.txt": "一、二", "nasal_merge.txt": "四", "en_contract.txt": "四",
                     "glide.txt": "三"}


def section_reading(t):
    rows = "\n".join(
        f"<tr><td>{stage.number}</td><td>{esc(stage.title)}</td>"
        f"<td>{tables.rule_count(tables.load_stage(stage.file))}</td><td>{CHAPTERS_OF_TABLE[stage.file]}</td></tr>"
        for stage in tables.load_stages())
    return f"""
<h2>说明</h2>
<p>本表列出“砚舟”把拉丁语和古希腊语专名转写为汉字时所用的全部规则。转写分九步进行，每一步用一张规则表改写上一步的结果：</p>
<table class="center">
<thead><tr><th>步骤</th><th>内容</th><th>规则数</th><th>本表章节</th></tr></thead>
<tbody>
{rows}
</tbody></table>
<p>第 3、4 步把两种文字都化为同一套拉丁字母，第 6 步再按“声母 + 韵母”的音节表逐个写出汉字。第 7 步把音节字与其后的“恩”合为带鼻音韵尾的字，第 8 步在一部分字之后删去“厄恩”中的“厄”，第 9 步把“伊”“乌”与其后的元音字合为一个音节，并写出带分音符的元音。转写之前，程序先把输入中规范等价的不同写法（如预组合的字母与“字母 + 组合附加符号”）统一为 Unicode 的 NFC 形式，再筛查输入中有无易混淆的字符（第七章），并对混用拉丁字母与希腊字母、希腊词首漏写气符的输入给出提示（第十章）；转写之后，若结果恰为某位著名人物或某处著名地方的转写，则提示其旧译名（第八章）。规则表本身从不规范化。</p>
<p>表中的 ae、au 两个韵母在程序内部写作 a1、a5，z 写作 6d，这些数字只是占位符，在第 6 步写出汉字时即被消去。</p>
<p>阅读音节表时，先找出原名的声母（行）与韵母（列），交点即为该音节的汉字；没有元音相随的辅音，以及没有声母的元音，各自写成第二章所列的汉字。</p>
"""


def section_grid(t):
    head = "".join(f"<th>{esc(RIME_LABELS.get(r, r))}</th>" for r in RIMES)
    rime_src = "".join(
        f"<td>{sources_cell(t.latin_sources(r), t.greek_sources(r, plain_only=True))}</td>"
        for r in RIMES)
    rows = []
    joined = glide_syllables(t)
    for onset in t.onsets:
        cells = "".join(
            f'<td class="han">{esc(t.grid[(onset, r)])}</td>' if (onset, r) in t.grid
            else f'<td class="han joined">{esc(joined[(onset, r)])}<sup>⁹</sup></td>' if (onset, r) in joined
            else '<td class="muted">—</td>' for r in RIMES)
        src = sources_cell(t.latin_sources(onset), t.onset_greek_sources(onset))
        rows.append(f'<tr><th class="onset">{esc(onset)}</th><td class="src">{src}</td>{cells}</tr>')
    alone = "".join(
        f'<td class="han">{esc(t.rime_alone[r])}</td>' if r in t.rime_alone
        else '<td class="muted">—</td>' for r in RIMES)
    rows.append(f'<tr><th class="onset">（无）</th><td class="src"></td>{alone}</tr>')
    # The note explains the dash only when some syllable has none.
    dash = "“—”表示没有这个音节。" if '<td class="muted">—</td>' in "".join(rows) else ""
    return f"""
<h2 class="page-break">一、音节表</h2>
<p>行为声母，列为韵母。“来源”一栏列出经第 3 至 5 步后成为该声母或韵母的拉丁字母（上）与希腊字母（下）。</p>
<table class="grid center">
<thead>
<tr><th rowspan="2">声母</th><th rowspan="2">来源</th>{head}</tr>
<tr class="rime-src">{rime_src}</tr>
</thead>
<tbody>
{''.join(rows)}
</tbody></table>
<p class="flush muted small">说明：{dash}右上角标 ⁹ 的字不在音节表中，由第 9 步把“伊”与其后的“伊”合成（见第三章），如 Pompeii 的 ii。i 与 v 作声母，只出现在元音之前；u 不作声母，拉丁语 u 在元音前经第 9 步并入 v 行。希腊字母元音上的送气符（῾）写作 h，置于元音或双元音之前；ῥ 的送气符不写出。</p>
"""


def section_singles(t):
    made_from = {}
    for left, right in t.all_rules(t.latin) + t.all_rules(t.greek):
        for digit in "62":
            if digit in right and not left.startswith("^"):
                made_from.setdefault(digit, []).append(left)
    vowels = [(RIME_LABELS.get(rime, rime), value) for rime, value in t.rime_alone.items()]
    diaeresis = []
    consonants = []
    for key, value in t.singles:
        if not key.isascii():
            diaeresis.append((key, value, glide_final(t, value)))
        else:
            consonants.append((key, value))

    def row_table(caption, keys, chars, extra=""):
        head = "".join(f'<td class="latin key">{k}</td>' for k in keys)
        body = "".join(f'<td class="han">{esc(c)}</td>' for c in chars)
        return (f'<table class="center across"><caption>{caption}</caption>'
                f'<tbody><tr><th>原文</th>{head}</tr><tr><th>汉字</th>{body}</tr>{extra}</tbody></table>')

    vowel_keys = [esc(k) for k, _ in vowels] + [esc(k) for k, _, _ in diaeresis]
    vowel_chars = [v for _, v in vowels] + [c for _, _, c in diaeresis]
    notes = []
    if diaeresis:
        digits = "、".join(f"{esc(k)} → {esc(d)}" for k, d, _ in diaeresis)
        notes.append(f"带分音符的元音先写作占位数字（{digits}），到第 9 步的最后才写出汉字，因此不与前后的字合并。")
    for key, sources in made_from.items():
        if key == "6":
            notes.append("6 是 z 的前半：z 与 ζ 都先写作 6d，于是 z 在元音前写成“孜”和一个 d 音节。")
    notes.append("2 是鼻音同化留下的自成音节的 m（见第五章）；q 只出现在 qu 改成的 qv 中，单独成字。")
    return f"""
<h2 class="page-break">二、单独的元音与辅音</h2>
<p>不在声母之后的元音、不在元音之前的辅音，各自写成一个汉字。</p>
{row_table("单独的元音", vowel_keys, vowel_chars)}
{row_table("单独的辅音与占位数字", [esc(k) for k, _ in consonants], [v for _, v in consonants])}
<ul class="small">{''.join(f"<li>{n}</li>" for n in notes)}</ul>
"""


def glide_final(t, digit):
    for left, right in t.all_rules(t.glide):
        if left == digit:
            return right
    return digit


def section_nasal(t):
    head = "".join(f"<th>{v}n</th>" for v in NASAL_VOWELS)
    joined = glide_syllables(t)
    merged = {}
    for left, right in t.all_rules(t.nasal_merge):
        syllable = left[:-1] if left.endswith("恩") else left
        merged[t.syllable_of.get(syllable, ("?", "?"))] = (syllable, right)
    rows = []
    for onset in t.onsets + [NO_ONSET]:
        cells = []
        for vowel in NASAL_VOWELS:
            if (onset, vowel) in merged:
                syllable, char = merged[(onset, vowel)]
                cells.append(f'<td class="han">{esc(char)}<span class="from">{esc(syllable)}恩</span></td>')
            elif (onset, vowel + "n") in joined:
                char = joined[(onset, vowel + "n")]
                cells.append(f'<td class="han joined">{esc(char)}<sup>⁹</sup>'
                             f'<span class="from">{esc(GLIDE_CHARS[onset])}{esc(nasal_char(t, vowel))}</span></td>')
            else:
                cells.append('<td class="muted">—</td>')
        rows.append(f'<tr><th class="onset">{onset_label(onset)}</th>{"".join(cells)}</tr>')

    dropped = set(tables.en_contracting_characters())
    other = [(left, right) for left, right in t.all_rules(t.en_contract)
             if not (len(left) == 3 and left[0] in dropped and right == left[0] + "恩")]
    contracted, kept = t.engine.translate_all([CONTRACTED_EXAMPLE, UNCONTRACTED_EXAMPLE])
    contract_rows = []
    for onset in t.onsets + [NO_ONSET]:
        cells = []
        for vowel in NASAL_VOWELS:
            char = t.grid.get((onset, vowel)) if onset != NO_ONSET else t.rime_alone.get(vowel)
            if char and char in dropped:
                cells.append(f'<td class="han">{esc(char)}</td>')
            else:
                cells.append('<td class="muted">—</td>')
        contract_rows.append(f'<tr><th class="onset">{onset_label(onset)}</th>{"".join(cells)}</tr>')
    vowel_head = "".join(f"<th>{v}</th>" for v in NASAL_VOWELS)
    other_rows = "".join(
        f"<tr><td class=\"han\">{esc(pattern_text(l))}</td><td class=\"han\">{esc(r)}</td><td>{pattern_note(l)}</td></tr>"
        for l, r in other)
    return f"""
<h2 class="page-break">四、鼻音韵尾（第 7、8 步）</h2>
<p>音节字后紧跟“恩”（单独的 n）时，第 7 步把二者合为一个带鼻音韵尾的汉字。表中小字为合并前的两个字；“—”表示不合并，“恩”仍单独成字。标 ⁹ 的字由第 9 步把“伊”与其后已经合并的字合成（见第三章）。</p>
<table class="grid center nasal">
<thead><tr><th>声母</th>{head}</tr></thead>
<tbody>{''.join(rows)}</tbody></table>
<h3 class="page-break">“厄恩”的缩合（第 8 步）</h3>
<p>下表中的字后面紧跟“厄恩”时，省去“厄”，写作“恩”（如 {stage_change(contracted, 8)}）。只有表中的字才有此缩合，其他以元音收尾的字之后“厄恩”不变（如 {translation(kept)}）。因第 8 步在第 7 步之后，留下的“恩”不再与前字合并。共 {len(dropped)} 个字：</p>
<table class="grid center contract">
<thead><tr><th>声母</th>{vowel_head}</tr></thead>
<tbody>{''.join(contract_rows)}</tbody></table>
<p class="flush">此外还有：</p>
<table class="center">
<thead><tr><th>原文</th><th>改为</th><th>条件</th></tr></thead>
<tbody>{other_rows}</tbody></table>
"""


def nasal_char(t, vowel):
    """The character stage 7 makes of a bare vowel and 恩 (印 for i)."""
    for left, right in t.all_rules(t.nasal_merge):
        if left == t.rime_alone.get(vowel, "") + "恩":
            return right
    return t.rime_alone.get(vowel, vowel) + "恩"


def stage_change(result, stage):
    """'word：text before → text after' for one stage of a translation."""
    before, after = result.trace[stage - 2], result.trace[stage - 1]
    return (f'<span class="latin">{esc(result.word)}</span>：<span class="han">{esc(before)}</span>'
            f'<span class="arrow">→</span><span class="han">{esc(after)}</span>')


def translation(result):
    return (f'<span class="latin">{esc(result.word)}</span><span class="arrow">→</span>'
            f'<span class="result">{esc(result.translated)}</span>')


def notes_of(result):
    # The notes hold quotation marks of their own: set apart by colour, not
    # wrapped in another pair.
    return "".join(f'<span class="note-text">{esc(note)}</span>' for note in result.notes or [])


def pattern_text(left):
    text = left
    for marker in ("(?!^)", "^"):
        if text.startswith(marker):
            text = text[len(marker):]
    return text


def pattern_note(left):
    if left.startswith("(?!^)"):
        return "不在词首"
    if left.startswith("^"):
        return "仅在词首"
    return ""


def unreachable_rules(file_name):
    """{left: right} of the rules of a table file that no word can reach, as
    the golden words list them (tests/engine/golden/words.tsv, "@unreachable"
    lines): the engine's golden test fails when one of them is reached or
    another rule is not, so the document and the test cannot disagree."""
    def unescape(field):
        return re.sub(r"\\u\{([0-9A-Fa-f]+)\}", lambda m: chr(int(m.group(1), 16)), field)
    unreachable = {}
    for line in GOLDEN_WORDS.read_text(encoding="utf-8").split("\n"):
        fields = line.split("\t")
        if fields[0] == "@unreachable" and len(fields) >= 4 and fields[1] == file_name:
            unreachable[unescape(fields[2])] = unescape(fields[3])
    rules = dict(r for rule_set in tables.load_stage(file_name) for r in rule_set.rules)
    for left, right in unreachable.items():
        if rules.get(left) != right:
            raise SystemExit(f"make_table: {GOLDEN_WORDS.name} lists {left} → {right}, which {file_name} does not hold")
    return unreachable


def unreachable_glides(t):
    return unreachable_rules("glide.txt")


def glide_syllables(t):
    """Syllables that only stage 9 writes: "伊" or "乌" joined with the vowel
    character after it where the syllable table has no key for the pair (ii
    is 伊伊, joined into 依). (onset, rime) -> character, for the plain rimes,
    and (onset, vowel + "n") for the nasal ones."""
    unreachable = unreachable_glides(t)
    vowel_of = {char: rime for rime, char in t.rime_alone.items()}
    nasal_of = {}
    for left, right in t.all_rules(t.nasal_merge):
        if left in {c + "恩" for c in t.rime_alone.values()}:
            nasal_of[right] = vowel_of[left[0]] + "n"
    found = {}
    for left, right in t.all_rules(t.glide):
        text = pattern_text(left)
        if left in unreachable or len(text) != 2 or text[0] not in GLIDE_ONSETS:
            continue
        onset = GLIDE_ONSETS[text[0]]
        rime = vowel_of.get(text[1]) or nasal_of.get(text[1])
        if rime and len(right) == 1 and (onset, rime) not in t.grid:
            found[(onset, rime)] = right
    return found


def section_glides(t):
    blocks = []
    titles = ["i 介音：“伊”与其后的元音字合为一个音节（不在词首）",
              "u 介音：“乌”与其后的元音字合为以 v 为声母的音节",
              "分音符元音：占位数字写出汉字（在所有合并之后）"]
    unreachable = unreachable_glides(t)
    for index, rule_set in enumerate(t.glide):
        title = titles[index] if index < len(titles) else set_title(rule_set.name)
        items = [
            f'<td{" class=unreachable" if l in unreachable else ""}><span class="han">{esc(pattern_text(l))}</span>'
            f'<span class="arrow">→</span><span class="han">{esc(r)}</span>'
            f'{"<sup>*</sup>" if l in unreachable else ""}</td>' for l, r in rule_set.rules]
        rows, per_row = [], 5
        for i in range(0, len(items), per_row):
            rows.append("<tr>" + "".join(items[i:i + per_row]) + "</tr>")
        blocks.append(f"<h3>{esc(title)}</h3><table class=\"center glide\"><tbody>{''.join(rows)}</tbody></table>")
    note = ""
    if unreachable:
        shown = "、".join(f"{esc(pattern_text(l))} → {esc(r)}" for l, r in t.all_rules(t.glide) if l in unreachable)
        note = (f'<p class="flush small">* 标星号的 {len(unreachable)} 条规则（{shown}）属于方案，但按现有的规则表不会用到。'
                '第 6 步遇到 i 后紧跟元音时，已把二者切成 i 行的一个音节（如 ia → 雅），所以“伊”之后不会紧跟单独的元音字，'
                '也不会紧跟由它与“恩”合成的字；“翁”则没有任何一步写出。只有输入中本来就含有这样的汉字时，这些规则才会起作用。'
                '这份名单与程序的参照词表（tests/engine/golden/words.tsv）同出一源，该表的测试会在其中某条规则被用到、或其他规则用不到时失败。</p>')
    return f"""
<h2>三、介音与分音符元音（第 9 步）</h2>
<p>第 6 步把 u 及两个相连的 i 写成单独的“乌”“伊”；若其后紧跟元音字，第 9 步把它们合为一个音节。规则按下列次序逐条执行。</p>
{''.join(blocks)}
{note}
"""


def rule_table(rules, columns, with_numbers=True):
    cells = []
    for number, (left, right) in enumerate(rules, start=1):
        num = f'<td class="num">{number}</td>' if with_numbers else ""
        cells.append(f"{num}<td>{with_code_points(pattern_text(left), inline=True)}</td>"
                     f"<td>{with_code_points(right, inline=True)}</td>")
    rows = []
    per_col = (len(cells) + columns - 1) // columns
    for r in range(per_col):
        row = []
        for c in range(columns):
            i = c * per_col + r
            row.append(cells[i] if i < len(cells) else ('<td></td>' * (3 if with_numbers else 2)))
        rows.append("<tr>" + "".join(row) + "</tr>")
    head = ("<th>#</th>" if with_numbers else "") + "<th>原文</th><th>改为</th>"
    return f'<table class="center rules"><thead><tr>{head * columns}</tr></thead><tbody>{"".join(rows)}</tbody></table>'


def section_latin(t):
    latin_rules = t.all_rules(t.latin)
    protected = t.protected_syllables()
    syllabic, plain = [], []
    for rule_set in t.nasal:
        for left, right in rule_set.rules:
            (syllabic if "2" in right else plain).append((left, right))
    clusters = []
    for left, right in syllabic:
        cluster = left[2:]
        if cluster not in clusters:
            clusters.append(cluster)
    return f"""
<h2 class="page-break">五、拉丁语拼写规则（第 3 步）与鼻音同化（第 5 步）</h2>
<p>第 3 步只处理拉丁字母，在大小写统一之后、希腊字母罗马化之前执行，共 {len(latin_rules)} 条，自上而下逐条改写：先拆开连字，再改写辅音的拼法，然后去掉元音上的长音符、短音符和扬音符，最后改写双元音 ae、oe、au。分音符不去掉，因此 ë、ü 与前面的元音分读。</p>
{rule_table(latin_rules, 3)}
<h3>鼻音同化（第 5 步）</h3>
<p>拉丁字母与罗马化后的希腊字母都经过这一步。p、b、m 之前的 m：若紧接在下列 {len(protected)} 个音节之后，写作自成音节的“姆”（占位符 2）；否则改为 n，留待第 7 步并入前一音节。最后 ph 改为 f。</p>
<p class="flush">受保护的音节：<span class="latin">{esc(", ".join(protected))}</span>；所涉辅音组：<span class="latin">{esc(", ".join(clusters))}</span>（共 {len(syllabic)} 条规则）。</p>
<p class="flush">其余规则：</p>
{rule_table(plain, 2)}
"""


def section_greek(t):
    sets = t.greek
    parts = []
    # Sets of single letters with one rule each are shown as rule lists; the
    # diphthong and vowel sets, which repeat one pattern per diacritic class,
    # as grids with one row per set.
    nasal_gamma, consonants = sets[0], sets[1]
    parts.append(f"<h3>鼻音 γ（第 1 组）与辅音（第 2 组）</h3>"
                 f"<p>γ 在 κ、γ、χ、ξ 之前读作鼻音 n，先于单独的 γ 处理。送气与不送气的塞音不加区分，只有 φ 写作 ph，第 5 步再改为 f。</p>"
                 f"{rule_table(nasal_gamma.rules + consonants.rules, 3)}")

    diphthong_sets = [s for s in sets if set_title(s.name).startswith("diphthongs")]
    if diphthong_sets:
        rows = []
        for s in diphthong_sets:
            label = diacritic_label(set_title(s.name).split(", ", 1)[-1])
            cells = "".join(f'<td><span class="gk">{esc(l)}</span><br><span class="rm">{esc(r)}</span></td>'
                            for l, r in s.rules)
            rows.append(f'<tr><th class="label">{esc(label)}</th>{cells}</tr>')
        parts.append(f"<h3 class=\"page-break\">双元音与下写 ι（第 3 至 {2 + len(diphthong_sets)} 组）</h3>"
                     "<p>气符与重音写在双元音的第二个字母上，每组收一种组合。αι、αυ 写作占位形式 a1、a5；带下写 ι 的长元音写作两个元音；送气符在整个双元音之前加 h。</p>"
                     f'<table class="center diph"><tbody>{"".join(rows)}</tbody></table>')

    initial = [s for s in sets if set_title(s.name).startswith("word-initial")]
    for s in initial:
        forms = " ".join(pattern_text(l).split("(?!")[0] for l, _ in s.rules)
        lookahead = s.rules[0][0].split("(?!", 1)[1].rstrip(")") if s.rules else ""
        target = s.rules[0][1] if s.rules else ""
        parts.append("<h3>词首的 ι</h3>"
                     f'<p>词首的 ι 若其后不是 <span class="latin">{esc(" / ".join(lookahead.split("|")))}</span>，'
                     f'则写作 <span class="latin">{esc(target)}</span>（独立的元音“伊”，不与后面的元音合并）。'
                     f'适用的 {len(s.rules)} 种写法：<span class="greek big">{esc(forms)}</span>。</p>')

    vowel_sets = [s for s in sets if set_title(s.name).startswith("single vowels")]
    if vowel_sets:
        columns = ["α", "ε", "η", "ι", "ο", "υ", "ω"]
        rows = []
        for s in vowel_sets:
            label = diacritic_label(set_title(s.name).split(", ", 1)[-1])
            # One column per vowel letter; a set that names a letter twice
            # (smooth and rough, macron and breve) takes a second line.
            lines = []
            for left, right in s.rules:
                base = unicodedata.normalize("NFD", left)[0]
                line = next((l for l in lines if base not in l), None)
                if line is None:
                    line = {}
                    lines.append(line)
                line[base] = (left, right)
            for index, line in enumerate(lines):
                head = f'<th class="label" rowspan="{len(lines)}">{esc(label)}</th>' if index == 0 else ""
                cells = "".join(
                    f'<td><span class="gk">{esc(line[c][0])}</span><br><span class="rm">{esc(line[c][1])}</span></td>'
                    if c in line else '<td class="muted">—</td>' for c in columns)
                rows.append(f"<tr>{head}{cells}</tr>")
        head = "".join(f'<th class="gk">{c}</th>' for c in columns)
        parts.append('<h3 class="page-break">单元音</h3>'
                     "<p>元音不论重音如何，α → a，ε、η → e，ι → i，ο、ω → o，υ → y；送气符加 h，分音符写作带分音符的拉丁字母 ï、ÿ，使之与前一元音分读。</p>"
                     f'<table class="center diph vowels"><thead><tr><th></th>{head}</tr></thead>'
                     f'<tbody>{"".join(rows)}</tbody></table>')

    return f"""
<h2 class="page-break">六、希腊语转写规则（第 4 步）</h2>
<p>第 4 步把统一了重音码位、转为小写的希腊字母改写为拉丁字母，共 {len(sets)} 组、{tables.rule_count(sets)} 条规则：先辅音，后双元音，再词首的 ι，最后单元音。带 oxia 的元音在转写之前已随 NFC 统一为 tonos 码位，因此表中的扬音符一律是 tonos 形式。</p>
{''.join(parts)}
"""


def section_screening(t):
    unscreened = t.engine.translate_all(UNSCREENED_EXAMPLES)
    rows = []
    for entry in t.screening:
        glyphs, invisible = screening.split_visible(entry.chars)
        chars = "".join(
            f'<span class="scr"><span class="glyph">{esc(c)}</span>'
            f'<span class="cp">U+{ord(c):04X}</span></span>'
            for c in glyphs)
        # Invisible characters have no glyph: named by kind, listed by code point.
        kept = ["、".join(f'<span class="keep">{r}</span>' for r in ranges) for _, ranges, _ in invisible]
        chars += "".join(f'<div class="scr-kind">{count} 个{esc(kind)}：{shown}</div>'
                         for (kind, _, count), shown in zip(invisible, kept))
        rows.append(f"<tr><td>{chars}</td><td>{esc(entry.message)}</td></tr>")
    return f"""
<h2 class="page-break">七、筛查字符</h2>
<p>转写之前，程序依下列次序筛查输入：一旦发现某组中的任一字符，即不作转写，只给出该组的提示。同时含有几组字符的输入，得到排在最前的一组的提示。筛查的字符只有下表所列的这些（按码位比较，共 {sum(len(e.chars) for e in t.screening)} 个）。程序先把输入转为 Unicode 的 NFC 形式；输入的原样与它的 NFC 形式都受筛查，所以被拒绝的字符不会因与其后的附加符号合成一个字母而漏过。</p>
<table class="full screening">
<thead><tr><th style="width:55%">字符</th><th>提示</th></tr></thead>
<tbody>{''.join(rows)}</tbody></table>
<p class="flush">不在表中的字符都不筛查，照常转写；没有规则的字符原样留在译文中，程序逐一指出这些字符及其码位，如 {translation(unscreened[4])}：{notes_of(unscreened[4])}其中容易误用的有：</p>
<ul>
<li>表外的西里尔字母，即使形似拉丁字母，如 о（U+043E）、Р（U+0420）：{translation(unscreened[0])}，{translation(unscreened[1])}；</li>
<li>大写的 stigma Ϛ（U+03DA）：{translation(unscreened[2])}（表中的 ϛ 是小写 stigma U+03DB；两者与词末 sigma ς U+03C2 在许多字体中形状相近，以码位为准）；</li>
<li>ë、ï、ü、ÿ 以外带分音符的拉丁字母，如 ö、ä：{translation(unscreened[3])}；</li>
<li>带抑音符、扬抑音符或波浪符的拉丁字母，如 ò、ô、õ：{translation(unscreened[10])}（第 2、3 步只去掉拉丁字母的长音符、短音符与扬音符）；</li>
<li>希腊字母表之外的 digamma ϝ（U+03DD）：{translation(unscreened[11])}；</li>
<li>随名字一起复制的标点：{translation(unscreened[5])}。查旧译名时不计词末的句读（<span class="chars">. , ; : ! ?</span> 及全角的 <span class="chars">。，、；：！？</span>），所以仍有旧译名的提示。</li>
</ul>
<p class="flush">有三种写法在筛查之前先行改写：全角拉丁字母与拉丁连字（ﬀ ﬁ ﬂ ﬃ ﬄ ﬅ ﬆ）改为普通字母，并提示已改写，如 {translation(unscreened[6])}，{translation(unscreened[7])}；大写字母之前独立的气符 ᾿ ῾ 或 koronis ᾽，若希腊语有带此气符的该大写字母，即并入该字母，如 {translation(unscreened[8])}，否则按引号筛查；希腊字母之前的撇号 ' 与 ʼ（U+02BC）也按引号筛查，如 <span class="latin">{esc(unscreened[12].word)}</span>，提示：<span class="note-text">{esc(unscreened[12].error)}</span>希腊字母的兼容形式（ϐ ϑ ϕ 等）不在此列。多个词连写的一行（如 {esc(unscreened[9].word)}）因含空格而不转写，但若各词都以大写字母开头、都可转写，提示给出逐词的转写：{notes_of(unscreened[9])}</p>
<p class="flush">因此请去掉脚注编号与其他符号，只用 ë、ï、ü、ÿ 标明分读的元音，用 v 写作辅音的 u；希腊人物与地名宜输入带气符和重音的希腊语原文，罗马人物与只以拉丁形式流传的名字输入拉丁形式。</p>
"""


FOLD_SET_NAMES = {
    "accent code points": "重音码位",
    "Latin capitals": "拉丁字母的大写",
    "Greek consonant capitals": "希腊字母辅音的大写",
    "Greek vowel capitals": "希腊字母元音的大写",
}
FOLD_COLUMNS = 7
# The tables' group labels name the iota subscript by its Greek name; the
# documents call it 下写 ι throughout.
LABEL_TERMS = [("下写的ἰῶτα", "下写 ι")]


def label_text(label):
    for term, ours in LABEL_TERMS:
        label = label.replace(term, ours)
    return label


def labelled_rules(file_name):
    """The sets of a table file, each as (label, rules) groups: a line that is
    neither a rule, a comment nor blank labels the rules under it. The rules are
    those that lib/tables.py reads, in the same order."""
    sets = []
    for line in (tables.TABLES_DIR / file_name).read_text(encoding="utf-8").split("\n"):
        if line.startswith("=== "):
            sets.append((line[4:], [("", [])]))
        elif "//" in line or not sets:
            continue
        elif tables.ARROW in line:
            left, right = line.replace("\t", "").split(tables.ARROW)
            sets[-1][1][-1][1].append((left, right))
        elif line.strip():
            sets[-1][1].append((line.strip(), []))
    result = [(name, [(label, rules) for label, rules in groups if rules]) for name, groups in sets]
    flat = [rule for _, groups in result for _, rules in groups for rule in rules]
    if flat != [rule for s in tables.load_stage(file_name) for rule in s.rules]:
        raise SystemExit(f"make_table: {file_name} read differently from lib/tables.py")
    return result


def fold_table(file_name):
    """The rules of a stage 1 or 2 table, seven to a line; each group (a set,
    or a labelled block of one) is a tbody that is kept on one page."""
    groups_html = []
    unreachable = unreachable_rules(file_name)
    for name, groups in labelled_rules(file_name):
        title = FOLD_SET_NAMES.get(set_title(name), set_title(name))
        count = sum(len(rules) for _, rules in groups)
        heading = f'<tr><th class="set" colspan="{FOLD_COLUMNS}">{esc(title)}（{count} 条）</th></tr>'
        for label, rules in groups:
            rows = [heading] if heading else []
            heading = ""
            if label:
                rows.append(f'<tr><td class="group" colspan="{FOLD_COLUMNS}">{esc(label_text(label))}</td></tr>')
            cells = [f'<td{" class=unreachable" if l in unreachable else ""}>'
                     f'<span class="latin">{esc(l)} → {esc(r)}{"<sup>*</sup>" if l in unreachable else ""}</span>'
                     + (f'<span class="cp">{code_points(l)} → {code_points(r) or esc(r)}</span>' if code_points(l) else "")
                     + "</td>" for l, r in rules]
            for i in range(0, len(cells), FOLD_COLUMNS):
                line = cells[i:i + FOLD_COLUMNS]
                rows.append(f"<tr>{''.join(line)}{'<td></td>' * (FOLD_COLUMNS - len(line))}</tr>")
            groups_html.append(f"<tbody>{''.join(rows)}</tbody>")
    return f'<table class="center fold">{"".join(groups_html)}</table>'


def unreachable_accent_note():
    unreachable = unreachable_rules("accent.txt")
    if not unreachable:
        return ""
    return (f'<p class="flush small">* 标星号的 {len(unreachable)} 条规则属于方案，但不会用到：程序在一切处理之前先把输入转为 '
            'Unicode 的 NFC 形式，而在 NFC 中带 oxia 的元音都已是带 tonos 的码位（两者是规范等价的字符），'
            '所以第 1 步见不到它们。规则表本身从不规范化。'
            '这份名单与程序的参照词表（tests/engine/golden/words.tsv）同出一源，该表的测试会在其中某条规则被用到时失败。</p>')


def section_folding(t):
    return f"""
<h2 class="page-break">九、重音码位的统一（第 1 步）与大小写（第 2 步）</h2>
<p>这两步只统一字母的写法，不改变读音，规则最为机械，因此列在最后。每格写出原文与改为的字母，其下小字为二者的码位；形状相同而码位不同的字母，以码位为准。</p>
<h3>第 1 步：统一希腊字母的重音码位（{tables.rule_count(t.accent)} 条）</h3>
<p>同一个带扬音符的希腊元音在 Unicode 中有 tonos 与 oxia 两个码位，输入法各用其一。第 1 步把带 oxia 的元音改为 tonos 码位；但两者规范等价，程序在转写之前把输入转为 NFC 时已作了这一统一，所以这些规则（标星号）不再用到。只有同时带分音符的两个字母反过来改为 oxia 码位，因为其后的规则表以 oxia 码位书写它们。</p>
{fold_table("accent.txt")}
{unreachable_accent_note()}
<h3>第 2 步：大写字母转为小写（{tables.rule_count(t.lower_case)} 条）</h3>
<p>只有下列大写字母被改写，其他字符原样通过；W 没有规则，因为筛查已经拒绝了它。连字 Æ、Ǣ、Ǽ 直接写作双元音的占位形式 a1；带长音符、短音符或扬音符的拉丁大写字母同时去掉这些符号，带分音符的则保留分音符。</p>
{fold_table("lower_case.txt")}
"""


def section_look_alikes(t):
    pairs = tables.load_look_alikes()
    examples = t.engine.translate_all(INPUT_NOTE_EXAMPLES)
    for result in examples:
        if not result.notes:
            raise SystemExit(f"make_table: {result.word} gave no note; pick another example")
    per_row = 5
    cells = [f'<td><span class="latin">{esc(l)}</span><span class="cp">U+{ord(l):04X}</span>'
             f'<span class="arrow">～</span><span class="latin">{esc(r)}</span><span class="cp">U+{ord(r):04X}</span></td>'
             for l, r in pairs]
    rows = "".join("<tr>" + "".join(cells[i:i + per_row]) + "<td></td>" * (per_row - len(cells[i:i + per_row])) + "</tr>"
                   for i in range(0, len(cells), per_row))

    def noted(result, index=0):
        # The note is a sentence with its own stop: nothing follows it.
        return f'{translation(result)}，提示：<span class="note-text">{esc(result.notes[index])}</span>'
    return f"""
<h2 class="page-break">十、形似字母与输入的提示</h2>
<p>拉丁字母与希腊字母有许多形状相同的字母，混用时肉眼看不出，程序却按各自的码位转写。下表列出 {len(pairs)} 对形似的字母（每格左为拉丁字母，右为希腊字母），取自规则表 <span class="latin">look_alike.txt</span>。它不是转写的一步，不改变任何译文：一个词若同时含有拉丁字母与希腊字母，程序先按两种字母中无形似者的多少判断此词本应是哪种文字，再在提示中指出第一个写错的字母及其形似的字母；写错的字母若不在表中，只提示此词混用了两种字母。</p>
<table class="center lookalike"><tbody>{rows}</tbody></table>
<ul>
<li>{noted(examples[0])}</li>
<li>{noted(examples[1])}</li>
<li>{noted(examples[2])}</li>
</ul>
<p class="flush">另一条提示针对希腊字母书写的词：词首是元音或 ρ 而没有气符（双元音的气符写在第二个元音上，如 Αἰ、Εὐ，也算有），程序提示检查是否漏写了气符，例如 {noted(examples[3])}这两种提示与 rh 的提示一样排在译文得出之前，在“昂”的提示与旧译名之前。</p>
"""


def section_old_names(t):
    pairs = t.old_names
    repeated = tables.repeated_old_names()
    columns = 3
    rows = []
    for first in range(0, len(pairs), columns):
        row = []
        for i in range(first, first + columns):
            if i < len(pairs):
                left, right = pairs[i]
                row.append(f'<td class="num">{i + 1}</td><td>{esc(left)}</td><td>{esc(right)}</td>')
            else:
                row.append("<td></td><td></td><td></td>")
        rows.append("<tr>" + "".join(row) + "</tr>")
    head = "<th>#</th><th>转写</th><th>旧译名</th>" * columns
    return f"""
<h2 class="page-break">八、旧译名表</h2>
<p>转写结果与下表某一转写完全相同时，程序提示其通行的旧译名。表中共 {len(pairs)} 条，按表中次序三条一行排列；因{esc("、".join(repeated))}各有两种转写、各占两条，不同的旧译名共 <span class="nowrap">{len({name for _, name in pairs})} 个</span>。</p>
<table class="center oldnames"><thead><tr>{head}</tr></thead><tbody>{''.join(rows)}</tbody></table>
{old_names_note(t)}
{other_spellings_table()}"""


# Entries of the old-names table that a reader would question: the table is
# the scheme's data and is printed as it is, so a note under it says where
# it parts from usage. (traditional name, usual form or None, spellings that
# a reader would try for it)
QUESTIONED_OLD_NAMES = [("帕默尼德", "巴门尼德", ["Parmenides", "Παρμενίδης"]),
                        ("奥克西林库斯", None, ["Ὀξύρρυγχος", "Ὀξύρυγχος", "Oxyrhynchus"])]


def old_names_note(t):
    numbers = {name: i for i, (_, name) in enumerate(t.old_names, start=1)}
    missing = [name for name, _, _ in QUESTIONED_OLD_NAMES if name not in numbers]
    if missing:
        raise SystemExit(f"make_table: {missing} no longer in the old-names table; update QUESTIONED_OLD_NAMES")
    (parmenides, usual, spellings_p), (oxyrhynchus, _, spellings_o) = QUESTIONED_OLD_NAMES
    reached = t.engine.translate_all(spellings_o)
    given = [r for r in reached if r.old_name() == oxyrhynchus]
    not_given = [r for r in reached if r.old_name() != oxyrhynchus]
    if not given or not not_given:
        raise SystemExit(f"make_table: the note on {oxyrhynchus} no longer holds; update old_names_note")
    return (f'<p class="flush small note-under">注：旧译名表是方案的数据，这里照录，不作改动。其中两条与通行用法不同：'
            f'第 {numbers[parmenides]} 条给 {esc(" 与 ".join(spellings_p))} 的旧译名作“{parmenides}”，通行作“{usual}”；'
            f'第 {numbers[oxyrhynchus]} 条“{oxyrhynchus}”只由重写 ρ 的拼法 '
            + "、".join(translation(r) for r in given)
            + " 得到，常见的拼法 " + "、".join(translation(r) for r in not_given)
            + " 都没有这条提示。这样的拼法属于下面的第二张表。</p>")


OTHER_SPELLING_KINDS = {"Latin form": "拉丁语形式", "Greek form": "希腊语形式", "variant spelling": "异写",
                        "new name": "新增的名字"}


def other_spellings_table():
    lines = tables.load_other_spellings()
    counts = "，".join(f"{OTHER_SPELLING_KINDS[k]} {sum(1 for o in lines if o.kind == k)} 条"
                      for k in OTHER_SPELLING_KINDS)
    rows = "".join(
        f'<tr><td class="num">{i}</td><td>{esc(", ".join(o.spellings))}</td><td>{esc(o.key)}</td>'
        f'<td>{esc(o.name)}</td><td>{esc(OTHER_SPELLING_KINDS[o.kind])}</td></tr>'
        for i, o in enumerate(lines, start=1))
    return f"""
<h3>旧译名的第二张表：同一名字的其他拼写</h3>
<p>同一人物或地方的拉丁语形式、希腊语形式与常见异写，转写各不相同；第二张表以这些转写为键，给出与第一张表相同的旧译名，另收几个第一张表没有、旧译名确定无疑的名字。两张表合为一次查找；第二张表不收第一张表已有的键。共 {len(lines)} 条：{counts}。同一拼写对应不同旧译名的人物（如 Phaedrus、Philippus），以及旧译名尚不统一的名字，一概不收。</p>
<table class="center oldnames spellings"><thead><tr><th>#</th><th>拼写</th><th>转写</th><th>旧译名</th><th>类别</th></tr></thead><tbody>{rows}</tbody></table>
"""


EXTRA_CSS = """
td.han, .han { font-family: "Noto Serif CJK SC", serif; font-size: 11pt; }
table.grid td.han { font-size: 12.5pt; padding: 0.8mm 2.4mm; }
table.grid th.onset { font-family: "DocSerif"; font-size: 11.5pt; width: 9mm; }
table.grid td.src { font-size: 8pt; line-height: 1.3; min-width: 18mm; }
table.grid tr.rime-src td { font-size: 7.5pt; font-weight: normal; background: var(--shade); line-height: 1.3; }
table.grid th { font-family: "DocSerif", "Noto Sans CJK SC"; font-size: 11pt; }
table.nasal td.han { position: relative; }
table.nasal .from { display: block; font-size: 7pt; color: #888; font-family: "Noto Sans CJK SC"; }
table.nasal td { width: 19mm; }
.side-by-side { display: flex; gap: 8mm; align-items: flex-start; justify-content: center; }
.side-by-side table { margin: 2mm 0 4mm; }
.han-list { font-family: "Noto Serif CJK SC"; font-size: 12pt; letter-spacing: 0.15em; }
table.glide td { padding: 1mm 3mm; }
table.rules td { font-size: 9pt; padding: 0.5mm 2.5mm; }
table.rules td.num, table.oldnames td.num { color: #888; font-size: 7.5pt; }
table.diph td { font-size: 9.5pt; padding: 0.6mm 1.2mm; line-height: 1.25; }
table.diph .gk { font-family: "DocSerif"; font-size: 11pt; }
table.diph .rm { font-family: "DocSerif"; color: var(--accent); font-size: 9pt; }
table.diph th.label { font-size: 8pt; font-weight: normal; text-align: left; width: 24mm; word-break: keep-all; }
.nowrap { white-space: nowrap; }
td.joined sup { color: var(--accent); font-size: 7pt; }
.title-page .small { font-size: 8.5pt; }
table.vowels td { min-width: 9mm; padding: 0.4mm 2mm; }
table.vowels th.gk { font-family: "DocSerif"; font-size: 11pt; }
.greek.big { font-size: 12pt; }
table.screening td { font-size: 9.5pt; }
table.screening .scr-kind { font-size: 8.5pt; margin-top: 3pt; }
.note-text { color: var(--accent); }
table.oldnames td { font-size: 8pt; padding: 0.3mm 1.2mm; line-height: 1.4; white-space: nowrap; }
.small { font-size: 9pt; }
table.across td { padding: 0.6mm 1.6mm; min-width: 5.5mm; }
table.across td.han { font-size: 11.5pt; }
table.across td.key { font-size: 11pt; }
table.contract td.han { font-size: 11pt; padding: 0.4mm 3mm; }
table.contract td, table.contract th { padding: 0.4mm 3mm; }
table.oldnames td { font-family: "Noto Serif CJK SC"; }
table.oldnames td.num { font-family: "DocSerif"; text-align: right; }
table.lookalike td { padding: 2pt 8pt; }
table.lookalike .cp { display: inline; margin: 0 4pt 0 2pt; }
table.glide td.unreachable, table.fold td.unreachable { color: #888; }
table.glide td.unreachable sup, table.fold td.unreachable sup { color: var(--accent); }
table.fold { margin: 1mm auto 3mm; width: 100%; table-layout: fixed; }
table.fold td { font-size: 9.5pt; padding: 0.3mm 0.8mm; line-height: 1.2; }
table.fold td .cp { display: block; font-size: 6pt; white-space: nowrap; }
table.fold th.set { text-align: left; font-size: 9pt; }
table.fold tbody { break-inside: avoid; }
table.fold td.group { text-align: left; font-size: 8pt; color: #555; background: #faf7f0; padding: 0.3mm 2mm; }
span.scr { display: inline-block; min-width: 15mm; text-align: center; line-height: 1.2; margin: 0.5mm 0; }
/* The second table of old names fills two pages rather than leave a few
   rows on a third. */
table.oldnames.spellings td { line-height: 1.22; padding-top: 0.2mm; padding-bottom: 0.2mm; }
/* A note under a table stays on the table's page. */
table:has(+ p.note-under), table:has(+ p.small) { break-after: avoid; }
p.note-under, p.small { break-inside: avoid; }
span.scr .glyph { display: block; font-size: 12pt; font-family: var(--sans); }
"""


def file_digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def sources_digest():
    combined = hashlib.sha256()
    for rel in SOURCE_FILES:
        combined.update(f"{file_digest(REPO / rel)}  {rel}\n".encode())
    return combined.hexdigest()


def build_body(t):
    return "\n".join([
        section_reading(t),
        section_grid(t),
        section_singles(t),
        section_glides(t),
        section_nasal(t),
        section_latin(t),
        section_greek(t),
        section_screening(t),
        section_old_names(t),
        section_folding(t),
        section_look_alikes(t),
    ])


TITLE = "拉丁语古希腊语汉字转写表"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--html", help="also write the HTML to this file")
    args = parser.parse_args()
    t = Tables()
    body, entries = number_headings(build_body(t))
    title = section_title_page(t, sources_digest())
    document = print_with_contents(
        "table", entries, lambda toc: page(TITLE, TITLE, title + toc + body, EXTRA_CSS), OUTPUT)
    if args.html:
        Path(args.html).write_text(document, encoding="utf-8")
    made_from.record("table", OUTPUT, [Path(__file__), tables.REPO_ROOT / "tools/assets/docs/doc.css", LOGO,
                                       GOLDEN_WORDS,
                                       tables.REPO_ROOT / "tools/assets/lib/doctemplate.py"], t.engine)
    print(f"wrote {OUTPUT.relative_to(REPO)}")


if __name__ == "__main__":
    main()

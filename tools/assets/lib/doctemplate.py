"""Expands the macros of a document source into HTML.

Sources are HTML with macros written {{name|argument|...}}. Every macro that
shows a translation asks the real translator (engine.py), and every macro that
shows a count reads the rule tables, so the documents cannot drift from the
program. Words are collected first and translated in one run of the program.

Macros:
  {{tr|W}}            the translation of W
  {{ex|W}}            W → its translation
  {{exo|W}}           the same, with the traditional name when the engine offers one
  {{old|W}}           the traditional name that the engine offers for W
  {{notes|W}}         the notes for W, each in quotation marks
  {{err|W}}           the screening message for W
  {{stage|W|N}}       the text after stage N for W
  {{trace|W;W2;...}}  a table of the nine stage texts of each word, changes marked
  {{examples|W;W2;...|caption}}   a table: name, translation, the traditional
                      name that the program's note offers ("—" when none)
  {{pairs|L=G;L2=G2|caption}}     a table comparing Latin and Greek forms of names
  {{grid|onsets|rimes|caption}}   an excerpt of the syllable table (comma lists)
  {{rules|file}} {{sets|file}}    rule and set counts of a table file
  {{oldcount}}        the number of entries of the old-names table
  {{olddistinct}}     the number of distinct traditional names in it
  {{oldrepeated}}     the traditional names that more than one entry gives
  {{enchars}}         the number of characters after which stage 8 drops 厄
  {{specials}}        the number of special inputs
  {{figure|file.dot|caption}}     a Graphviz drawing from docs/, inlined as SVG
  {{version}}         the program's version text, as the host states it

Besides the rule tables, the expander notes every other file it reads
(`sources`) and the version text it printed (`version`), so that the
generator can record what the document was made from (made_from.py).
"""

import re
import shutil
import subprocess
from pathlib import Path

import screening
import tables
from engine import Engine, find_zentok
from htmldoc import esc

OLD_NAMES_HEADING = "程序提示的旧译名"
MACRO = re.compile(r"\{\{([a-z]+)((?:\|[^|{}]*)*)\}\}")
RIME_NAMES = {"a1": "ae", "a5": "au"}
DOCS_DIR = Path(__file__).resolve().parents[1] / "docs"


def _args(raw):
    return raw.split("|")[1:] if raw else []


def _words_of(name, args):
    if name in ("tr", "ex", "exo", "old", "notes", "err", "stage"):
        return [args[0]]
    if name in ("trace", "examples"):
        return [w for w in args[0].split(";") if w]
    if name == "pairs":
        return [w for pair in args[0].split(";") if pair for w in pair.split("=")]
    return []


def src(word):
    return f'<span class="src">{esc(word)}</span>'


def zh(text):
    return f'<span class="zh">{esc(text)}</span>'


class Expander:
    def __init__(self, engine=None):
        self.engine = engine or Engine()
        self.syllables = None
        self.sources = []
        self.version = None

    def expand(self, source):
        words = []
        for match in MACRO.finditer(source):
            words.extend(_words_of(match.group(1), _args(match.group(2))))
        if words:
            self.engine.translate_all(words)
        return MACRO.sub(lambda m: self._macro(m.group(1), _args(m.group(2))), source)

    def _result(self, word):
        return self.engine.translate(word)

    def _macro(self, name, args):
        handler = getattr(self, "_m_" + name, None)
        if handler is None:
            raise SystemExit(f"doctemplate: unknown macro {{{{{name}}}}}")
        return handler(*args)

    # Translations ---------------------------------------------------------

    def _m_tr(self, word):
        return zh(self._result(word).translated)

    def _m_ex(self, word):
        return f'{src(word)}<span class="arrow">→</span>{zh(self._result(word).translated)}'

    def _m_exo(self, word):
        result = self._result(word)
        old = result.old_name()
        tail = f"（旧译名“{esc(old)}”）" if old else ""
        return self._m_ex(word) + tail

    def _m_old(self, word):
        old = self._result(word).old_name()
        if old is None:
            raise SystemExit(f"doctemplate: {word} has no traditional name")
        return esc(old)

    def _m_notes(self, word):
        notes = self._result(word).notes
        if not notes:
            raise SystemExit(f"doctemplate: {word} has no notes")
        # The notes hold quotation marks of their own, so they are set apart
        # by colour rather than wrapped in another pair.
        return "".join(f'<span class="note-text">{esc(n)}</span>' for n in notes)

    def _m_err(self, word):
        error = self._result(word).error
        if not error:
            raise SystemExit(f"doctemplate: {word} is not refused")
        return esc(error)

    def _m_stage(self, word, number):
        trace = self._result(word).trace
        return f'<span class="src">{esc(trace[int(number) - 1])}</span>'

    def _m_trace(self, words):
        results = [self._result(w) for w in words.split(";") if w]
        head = "".join(f"<th>{src(r.word)}</th>" for r in results)
        rows = []
        for stage in range(tables_stage_count()):
            cells = []
            for r in results:
                text = r.trace[stage]
                before = r.trace[stage - 1] if stage else r.word
                mark = ' class="changed"' if text != before else ' class="same"'
                cells.append(f"<td{mark}>{esc(text)}</td>")
            rows.append(f"<tr><th>第 {stage + 1} 步</th>{''.join(cells)}</tr>")
        return (f'<table class="center trace"><thead><tr><th>步骤</th>{head}</tr></thead>'
                f'<tbody>{"".join(rows)}</tbody></table>')

    def _m_examples(self, words, caption=""):
        rows = []
        for w in words.split(";"):
            if not w:
                continue
            r = self._result(w)
            old = r.old_name() or "—"
            rows.append(f"<tr><td>{src(w)}</td><td>{zh(r.translated)}</td><td>{esc(old)}</td></tr>")
        cap = f"<caption>{esc(caption)}</caption>" if caption else ""
        return (f'<table class="center examples">{cap}<thead><tr><th>原名</th><th>转写</th>'
                f'<th>{OLD_NAMES_HEADING}</th></tr></thead>'
                f'<tbody>{"".join(rows)}</tbody></table>')

    def _m_pairs(self, pairs, caption=""):
        rows = []
        for pair in pairs.split(";"):
            if not pair:
                continue
            latin, greek = pair.split("=")
            lr, gr = self._result(latin), self._result(greek)
            olds = [o for o in (lr.old_name(), gr.old_name()) if o]
            old = "、".join(dict.fromkeys(olds)) or "—"
            rows.append(f"<tr><td>{src(latin)}</td><td>{zh(lr.translated)}</td>"
                        f"<td>{src(greek)}</td><td>{zh(gr.translated)}</td><td>{esc(old)}</td></tr>")
        cap = f"<caption>{esc(caption)}</caption>" if caption else ""
        return (f'<table class="center examples">{cap}<thead><tr><th>拉丁语形式</th><th>转写</th>'
                f'<th>希腊语形式</th><th>转写</th><th>{OLD_NAMES_HEADING}</th></tr></thead><tbody>{"".join(rows)}</tbody></table>')

    # Tables ---------------------------------------------------------------

    def _m_rules(self, file_name):
        return str(tables.rule_count(tables.load_stage(file_name)))

    def _m_sets(self, file_name):
        return str(len(tables.load_stage(file_name)))

    def _m_oldcount(self):
        return str(len(tables.load_old_names()))

    def _m_olddistinct(self):
        return str(len({name for _, name in tables.load_old_names()}))

    def _m_oldrepeated(self):
        return esc("、".join(tables.repeated_old_names()))

    def _m_enchars(self):
        return str(len(tables.en_contracting_characters()))

    def _m_specials(self):
        self._read(tables.REPO_ROOT / screening.SPECIAL_INPUTS_SOURCE)
        return str(screening.special_input_count())

    def _m_grid(self, onsets, rimes, caption=""):
        if self.syllables is None:
            self.syllables = {k: v for s in tables.load_stage("syllable.txt") for k, v in s.rules}
        onset_list = onsets.split(",")
        rime_list = rimes.split(",")
        head = "".join(f'<th class="src">{esc(RIME_NAMES.get(r, r))}</th>' for r in rime_list)
        rows = []
        for onset in onset_list:
            cells = "".join(
                f'<td class="zh">{esc(self.syllables[onset + r])}</td>' if onset + r in self.syllables
                else '<td class="muted">—</td>' for r in rime_list)
            rows.append(f'<tr><th class="src">{esc(onset)}</th>{cells}</tr>')
        cap = f"<caption>{esc(caption)}</caption>" if caption else ""
        return (f'<table class="center grid">{cap}<thead><tr><th></th>{head}</tr></thead>'
                f'<tbody>{"".join(rows)}</tbody></table>')

    # Figures and facts of the host ------------------------------------------

    def _m_figure(self, file_name, caption=""):
        dot = shutil.which("dot")
        if not dot:
            raise SystemExit("doctemplate: Graphviz is needed for figures (Debian package graphviz)")
        self._read(DOCS_DIR / file_name)
        svg = subprocess.run([dot, "-Tsvg", str(DOCS_DIR / file_name)], check=True,
                             stdout=subprocess.PIPE, text=True, encoding="utf-8").stdout
        svg = svg[svg.index("<svg"):]
        cap = f'<div class="figcaption">{esc(caption)}</div>' if caption else ""
        return f'<div class="figure">{svg}{cap}</div>'

    def _m_version(self):
        # The program says its version itself: "砚舟 (zentok) v1.1（公开测试版）".
        out = subprocess.run([find_zentok(), "--version"], check=True, stdout=subprocess.PIPE,
                             text=True, encoding="utf-8").stdout
        match = re.fullmatch(r"砚舟 \(zentok\) (\S+)\n", out)
        if not match:
            raise SystemExit(f"doctemplate: no version text in the output of zentok --version: {out!r}")
        self.version = match.group(1)
        return esc(self.version)

    def _read(self, path):
        if path not in self.sources:
            self.sources.append(path)


def tables_stage_count():
    return len(tables.STAGE_FILES)

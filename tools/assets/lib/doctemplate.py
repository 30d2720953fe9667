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
  {{notes|W}}         the notes for W, each in the notes' colour
  {{err|W}}           the screening message for W, set like the notes
  {{stage|W|N}}       the text after stage N for W
  {{trace|W;W2;...}}  a table of the nine stage texts of each word, changes marked
  {{examples|W;W2;...|caption}}   a table: name, translation, the traditional
                      name that the program's note offers ("—" when none)
  {{pairs|L=G;L2=G2|caption|head1|head2}}   a table comparing two forms of names
                      (by default the Latin and the Greek form), each with the
                      traditional name its note offers
  {{grid|onsets|rimes|caption}}   an excerpt of the syllable table (comma lists)
  {{rules|file}} {{sets|file}}    rule and set counts of a table file
  {{stages}}          a table row for each stage of the stage list: number,
                      title, table name, file, sets, rules, kind
  {{oldcount}}        the number of entries of the old-names table
  {{olddistinct}}     the number of distinct traditional names in it
  {{oldrepeated}}     the traditional names that more than one entry gives
  {{enchars}}         the number of characters after which stage 8 drops 厄
  {{specials}}        the number of special inputs
  {{totalrules}}      the number of rules of the nine stage tables together
  {{screened|set}}    the characters of a screening set, each with its code point
  {{screencount|set}} how many characters a screening set holds
  {{othercount}}      the number of entries of the second old-names table
  {{figure|file.dot|caption}}     a Graphviz drawing from docs/, inlined as SVG
  {{version}}         the program's version text, as the host states it
  {{bound|NAME|PREFIX}}  the value of one bound, in words ("30 秒", "64 KiB")
  {{clients}}         the update check's HTTP client of each platform
  {{hostnames}}       the names that the server takes in the Host field
  {{routes|METHOD PATH=text;...}}     the route table, read from its source
  {{commands|KEY=text;...}}   the commands and options, from `zentok --help`
                      (keys: a command, an option of the program, "CMD --opt")
  {{folders|FOLDER=text;...}} the folders of the tree (lib/program_facts.py)
  {{bounds|PREFIX|NAME=text;...}} the bounds defined in the files whose path
                      starts with PREFIX (lib/program_facts.py): name, value
                      and text
                      Each of the last four needs a text for every entry the
                      program or the tree has, and fails on a text for one it
                      does not: the document cannot leave one out or keep a
                      stale one.

Besides the rule tables, the expander notes every other file it reads
(`sources`) and the version text it printed (`version`), so that the
generator can record what the document was made from (made_from.py).
"""

import re
import shutil
import subprocess
from pathlib import Path

import program_facts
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


def result(text):
    """A translation in running text (doc.css keeps it whole)."""
    return f'<span class="result">{esc(text)}</span>'


class Expander:
    def __init__(self, engine=None):
        self.engine = engine or Engine()
        self.syllables = None
        self.sources = []
        self.version = None
        self.facts = None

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
        return result(self._result(word).translated)

    def _m_ex(self, word):
        return f'{src(word)}<span class="arrow">→</span>{result(self._result(word).translated)}'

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
        # Set like the notes: every message of the program in its colour.
        return f'<span class="note-text">{esc(error)}</span>'

    def _m_hostnames(self):
        self.facts = program_facts.facts_lines(self.engine.executable)
        return "或".join(f"<code>{esc(name)}</code>" for name in program_facts.own_host_names())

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

    def _m_pairs(self, pairs, caption="", first="拉丁语形式", second="希腊语形式"):
        rows = []
        for pair in pairs.split(";"):
            if not pair:
                continue
            latin, greek = pair.split("=")
            lr, gr = self._result(latin), self._result(greek)
            rows.append(f"<tr><td>{src(latin)}</td><td>{zh(lr.translated)}</td><td>{esc(lr.old_name() or '—')}</td>"
                        f"<td>{src(greek)}</td><td>{zh(gr.translated)}</td><td>{esc(gr.old_name() or '—')}</td></tr>")
        cap = f"<caption>{esc(caption)}</caption>" if caption else ""
        return (f'<table class="center examples">{cap}<thead><tr><th>{esc(first)}</th><th>转写</th>'
                f'<th>{OLD_NAMES_HEADING}</th><th>{esc(second)}</th><th>转写</th><th>{OLD_NAMES_HEADING}</th></tr></thead>'
                f'<tbody>{"".join(rows)}</tbody></table>')

    # Tables ---------------------------------------------------------------

    def _m_rules(self, file_name):
        return str(tables.rule_count(tables.load_stage(file_name)))

    def _m_sets(self, file_name):
        return str(len(tables.load_stage(file_name)))

    def _m_stages(self):
        rows = []
        for stage in tables.load_stages():
            sets = tables.load_stage(stage.file)
            rows.append(f"<tr><td>{stage.number}</td><td>{esc(stage.title)}</td><td><code>{esc(stage.name)}</code></td>"
                        f"<td><code>{esc(stage.file)}</code></td><td>{len(sets)}</td><td>{tables.rule_count(sets)}</td>"
                        f"<td>{tables.KIND_NAMES[stage.kind]}</td></tr>")
        return "\n".join(rows)

    def _m_oldcount(self):
        return str(len(tables.load_old_names()))

    def _m_olddistinct(self):
        return str(len({name for _, name in tables.load_old_names()}))

    def _m_oldrepeated(self):
        return esc("、".join(tables.repeated_old_names()))

    def _m_enchars(self):
        return str(len(tables.en_contracting_characters()))

    def _m_totalrules(self):
        return str(sum(tables.rule_count(tables.load_stage(f)) for _, f in tables.STAGE_FILES))

    def _screening_set(self, name):
        for entry in screening.load():
            if entry.name == name:
                return entry
        raise SystemExit(f"doctemplate: no screening set {name} in {screening.SOURCE}")

    def _m_screened(self, name):
        # Invisible characters have no glyph to print: they are named by kind
        # and listed by code point.
        glyphs, invisible = screening.split_visible(self._screening_set(name).chars)
        shown = "、".join(f'<span class="screened">{esc(c)}<span class="cp">U+{ord(c):04X}</span></span>'
                         for c in glyphs)
        for kind, ranges, count in invisible:
            shown += f"；{count} 个{kind}：" + "、".join(f'<span class="cp-run">{r}</span>' for r in ranges)
        return shown

    def _m_screencount(self, name):
        return str(len(self._screening_set(name).chars))

    def _m_othercount(self):
        return str(len(tables.load_other_spellings()))

    def _m_specials(self):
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

    def _described(self, what, keys, texts):
        given = dict(item.split("=", 1) for item in texts.split(";") if item.strip())
        missing = [k for k in keys if k not in given]
        stale = [k for k in given if k not in keys]
        if missing or stale:
            raise SystemExit(f"doctemplate: the {what} in the source do not match the program: "
                             f"undescribed {missing}, no longer there {stale}")
        self.facts = program_facts.facts_lines(self.engine.executable)
        return given

    def _m_bound(self, name, under=""):
        self.facts = program_facts.facts_lines(self.engine.executable)
        return esc(bound_in_words(name, program_facts.bound(name, under)))

    def _m_bounds(self, under, texts):
        found = [(name, value) for (path, name), value in program_facts.bounds().items()
                 if path.startswith(under) and not value.startswith("= ")]
        given = self._described("bounds", [name for name, _ in found], texts)
        rows = "".join(f"<tr><td><code>{esc(name)}</code></td><td>{esc(bound_in_words(name, value))}</td>"
                       f"<td>{given[name]}</td></tr>" for name, value in found)
        return ('<table class="full"><thead><tr><th style="width:24%">限度</th><th style="width:12%">值</th>'
                f'<th>超过时与理由</th></tr></thead><tbody>{rows}</tbody></table>')

    def _m_clients(self):
        self.facts = program_facts.facts_lines(self.engine.executable)
        platforms = {"posix": "Linux", "windows": "Windows"}
        return "、".join(f"{esc(library)}（{platforms[path.split('/')[2]]}）"
                        for path, library in program_facts.http_clients())

    def _m_file(self, path):
        # A source file the text names: the build fails when it has moved, as
        # the host's files do, instead of printing a path that is gone.
        if not (tables.REPO_ROOT / path).is_file():
            raise SystemExit(f"doctemplate: {path} is not in the tree; update the document's source")
        return f"<code>{esc(path)}</code>"

    def _m_routetable(self):
        return f"<code>{esc(program_facts.ROUTE_TABLE)}</code>"

    def _m_routes(self, texts):
        routes = program_facts.routes()
        given = self._described("routes", [f"{m} {p}" for m, p in routes], texts)
        rows = "".join(
            f'<tr><td>{m}</td><td>{"其他任何路径" if p == "*" else f"<code>{esc(p)}</code>"}</td>'
            f'<td>{given[f"{m} {p}"]}</td></tr>' for m, p in routes)
        return ('<table class="full"><thead><tr><th style="width:12%">方法</th><th style="width:24%">路径</th>'
                f'<th>处理</th></tr></thead><tbody>{rows}</tbody></table>')

    def _m_commands(self, texts):
        commands = program_facts.commands(self.engine.executable)
        keys = ["zentok"] + commands[""]
        for name, options in commands.items():
            if name:
                keys.append(name)
                keys += [f"{name} {option}" for option in options]
        given = self._described("commands", keys, texts)
        rows = "".join(
            f'<tr><td><code>{esc(k if k == "zentok" else "zentok " + k)}</code></td><td>{given[k]}</td></tr>'
            for k in keys)
        return ('<table class="full"><thead><tr><th style="width:36%">命令与选项</th><th>作用</th></tr></thead>'
                f'<tbody>{rows}</tbody></table>')

    def _m_folders(self, texts):
        folders = program_facts.folders()
        given = self._described("folders", folders, texts)
        rows = "".join(f"<tr><td><code>{esc(f)}/</code></td><td>{given[f]}</td></tr>" for f in folders)
        return ('<table class="full"><thead><tr><th style="width:26%">目录</th><th>内容</th></tr></thead>'
                f'<tbody>{rows}</tbody></table>')

    def _read(self, path):
        if path not in self.sources:
            self.sources.append(path)


DURATION_WORDS = {"ms": "毫秒", "s": "秒", "min": "分钟"}


def bound_in_words(name, value):
    """A bound as the documents print it: a duration in its unit, a size of
    bytes (a name ending in Bytes or Limit) in KiB or MiB where whole, any
    other number as it is."""
    number, _, unit = value.partition(" ")
    number = int(number)
    if unit == "ms" and number % 1000 == 0:
        number, unit = number // 1000, "s"
    if unit:
        return f"{number} {DURATION_WORDS[unit]}"
    if name.endswith(("Bytes", "Limit")):
        for size, word in ((1024 * 1024, "MiB"), (1024, "KiB")):
            if number % size == 0:
                return f"{number // size} {word}"
        return f"{number} 字节"
    return str(number)


def tables_stage_count():
    return len(tables.STAGE_FILES)

#!/usr/bin/env python3
"""Generates web/references/流程图.jpg, the flow chart of one translation, from
flowchart.dot.in: the stages' titles from the stage list, the table sizes
from the rule tables, the screened characters from the screening list, and
the two worked examples and the note texts from the real translator. Graphviz
draws the chart.

Usage: make_flowchart.py [--dot FILE]   (--dot also keeps the filled-in source)
"""

import argparse
import html
import math
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "lib"))

import made_from  # noqa: E402
import tables  # noqa: E402
import screening  # noqa: E402
from engine import Engine  # noqa: E402

HERE = Path(__file__).resolve().parent
TEMPLATE = HERE / "flowchart.dot.in"
OUTPUT = tables.REPO_ROOT / "web" / "references" / "流程图.jpg"

# A Latin and a Greek name whose texts change at many stages; both have a
# traditional name, so the chart shows the old-name note at work as well.
EXAMPLE_A = "Empedocles"
EXAMPLE_B = "Ἰάσων"
RH_EXAMPLE = "Rhea"
ANG_EXAMPLE = "Byzantion"
# A Latin name with a Greek look-alike in it, a word mixing letters that have
# no look-alike, and a Greek name without its breathing.
MIXED_EXAMPLE = "Plατo"
MIXED_PLAIN_EXAMPLE = "Sωkrates"
BREATHING_EXAMPLE = "Αθῆναι"

ACCENT = "#a50021"


GREEK_RUN = re.compile(r"[\u0370-\u03FF\u1F00-\u1FFF]+")


def esc(text):
    """Escaped for an HTML-like label, with Greek set in Noto Sans: the
    chart's CJK face has no stigma, and a fallback face would draw ϛ like ς
    and the iota beside a capital under it."""
    return GREEK_RUN.sub(lambda m: f'<font face="Noto Sans">{m.group(0)}</font>', html.escape(text, quote=False))


def stage_label(stage):
    number, file_name = stage.number, stage.file
    sets = tables.load_stage(file_name)
    return (
        '<table border="1" cellborder="0" cellspacing="0" cellpadding="6" color="#8c7a5b" bgcolor="#ffffff" style="rounded">'
        f'<tr><td align="left" width="470"><font point-size="22" color="{ACCENT}"><b>第 {number} 步</b></font>'
        f'<font point-size="22">　{esc(stage.title)}</font></td></tr>'
        f'<tr><td align="left"><font point-size="16" color="#444444">{tables.KIND_NAMES[stage.kind]} · {stage.name}（{file_name}）'
        f' · {len(sets)} 组 {tables.rule_count(sets)} 条</font></td></tr></table>')


def example_label(text, changed):
    colour = ACCENT if changed else "#777777"
    shown = esc(text) if text else "（空）"
    return (f'<table border="0" cellpadding="4"><tr><td width="250" align="center">'
            f'<font point-size="22" color="{colour}">{shown}</font></td></tr></table>')


def screened_chars(chars):
    # Invisible characters have no glyph to draw: counted by kind instead.
    glyphs, invisible = screening.split_visible(chars)
    shown = " ".join(esc(c) for c in glyphs)
    if invisible:
        shown += "、<br/>" + "、<br/>".join(f"{count} 个{kind.split('（')[0].split('：')[0]}" for kind, _, count in invisible)
    return shown


def note_of(result, index=0):
    if len(result.notes) <= index:
        raise SystemExit(f"make_flowchart: {result.word} gave no note {index + 1}; pick another example")
    return result.notes[index]


def fill_template(engine):
    a, b, rh, ang, mixed, mixed_plain, breathing = engine.translate_all(
        [EXAMPLE_A, EXAMPLE_B, RH_EXAMPLE, ANG_EXAMPLE, MIXED_EXAMPLE, MIXED_PLAIN_EXAMPLE, BREATHING_EXAMPLE])
    for result in (a, b):
        if result.error or len(result.trace) != 9:
            raise SystemExit(f"make_flowchart: {result.word} is not translated through the nine stages")
    sets = screening.load()
    if len(sets) != 5:
        raise SystemExit("make_flowchart: the chart draws five screening sets; update flowchart.dot.in")
    old_note = a.notes[-1]
    old_name = a.old_name()
    if not old_name:
        raise SystemExit(f"make_flowchart: {EXAMPLE_A} gave no old-name note; pick another example")

    fields = {
        "SPECIAL_COUNT": str(screening.special_input_count()),
        "SCREEN1_CHARS": screened_chars(sets[0].chars),
        "SCREEN2_CHARS": "引号或独立的气符 " + screened_chars(sets[1].chars),
        "SCREEN3_CHARS": screened_chars(sets[2].chars) + "（stigma）",
        "SCREEN4_COUNT": str(len(sets[3].chars)),
        "SCREEN5_COUNT": str(len(sets[4].chars)),
        "NOTE_RH": esc(note_of(rh)),
        "NOTE_MIXED": f"如 {esc(mixed.word)}：{esc(note_of(mixed))}",
        "NOTE_MIXED_PLAIN": esc(note_of(mixed_plain)),
        "NOTE_BREATHING": f"如 {esc(breathing.word)}：{esc(note_of(breathing))}",
        "NOTE_ANG": note_of(ang, 0),
        "NOTE_OLD": old_note.replace(old_name, "……"),
        "OLD_COUNT": f"{len(tables.load_old_names())} + {len(tables.load_other_spellings())}",
        "EXAMPLE_A_WORD": esc(a.word),
        "EXAMPLE_B_WORD": esc(b.word),
        "EXAMPLE_A_RESULT": esc(a.translated) + (f"（旧译名“{esc(a.old_name())}”）" if a.old_name() else ""),
        "EXAMPLE_B_RESULT": esc(b.translated) + (f"（旧译名“{esc(b.old_name())}”）" if b.old_name() else ""),
    }
    for index, entry in enumerate(sets, start=1):
        fields[f"SCREEN{index}_MESSAGE"] = esc(entry.message)
    for stage in tables.load_stages():
        fields[f"STAGE{stage.number}"] = stage_label(stage)
    for letter, result in (("A", a), ("B", b)):
        before = result.word
        for number, text in enumerate(result.trace, start=1):
            fields[f"{letter}{number}"] = example_label(text, text != before)
            before = text

    source = TEMPLATE.read_text(encoding="utf-8")
    for name, value in fields.items():
        source = source.replace(f"@{name}@", value)
    leftover = re.findall(r"@[A-Z0-9_]+@", source)
    if leftover:
        raise SystemExit(f"make_flowchart: no value for {', '.join(sorted(set(leftover)))}")
    return source


DPI = 110
PAD = 0.6  # inches around the drawing


def whole_pixel_pad(dot, source):
    """The margin, a little over PAD, that makes the picture a whole number of
    pixels each way: otherwise the background ends inside the last row and
    column of pixels, which are drawn half-covered, as a grey line."""
    laid_out = subprocess.run([dot, f"-Gdpi={DPI}", "-Tdot", str(source)], check=True,
                              stdout=subprocess.PIPE, text=True, encoding="utf-8").stdout
    box = re.search(r'\bbb="([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+)"', laid_out)
    if not box:
        raise SystemExit("make_flowchart: Graphviz gave no bounding box")
    x1, y1, x2, y2 = (float(v) for v in box.groups())

    def pad_for(points):
        pixels = (points / 72 + 2 * PAD) * DPI
        return PAD + (math.ceil(pixels) - pixels) / (2 * DPI)
    return f"{pad_for(x2 - x1):.6f},{pad_for(y2 - y1):.6f}"


def render(dot_source, output):
    dot = shutil.which("dot")
    if not dot:
        raise SystemExit("make_flowchart: Graphviz is needed (Debian package graphviz)")
    with tempfile.TemporaryDirectory(prefix="zentok-flowchart-") as work:
        source = Path(work) / "flowchart.dot"
        source.write_text(dot_source, encoding="utf-8")
        subprocess.run([dot, f"-Gdpi={DPI}", f"-Gpad={whole_pixel_pad(dot, source)}", "-Tjpg:cairo",
                        "-o", str(output), str(source)], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dot", help="also write the filled-in Graphviz source to this file")
    args = parser.parse_args()
    engine = Engine()
    dot_source = fill_template(engine)
    if args.dot:
        Path(args.dot).write_text(dot_source, encoding="utf-8")
    render(dot_source, OUTPUT)
    made_from.record("flowchart", OUTPUT, [TEMPLATE, Path(__file__)], engine)
    print(f"wrote {OUTPUT.relative_to(tables.REPO_ROOT)}")


if __name__ == "__main__":
    main()

"""Records what a generated document was made from, for the staleness test.

For each document, made_from/ holds three files written right after the
document itself:

  NAME.sha256   the SHA-256 of every rule table (all of engine/tables/*.txt),
                of the document's other sources and generators, and of the
                document; a "version:" line when the document prints the
                program's version text
  NAME.words    every word whose translation the document shows, one a line
  NAME.jsonl    what `zentok translate --json` answered for those words
  NAME.facts    for a document that prints them, what the program states
                about itself (lib/program_facts.py): its routes, commands,
                options and folders, one a line

The CTest test assets.documents_match_what_they_were_made_from
(tests/assets/check_documents_current.cmake) recomputes the checksums, checks
that no table is missing from the list, and runs the built translator over
NAME.words: any difference means the committed document shows rules, counts or
examples that the program no longer has. Never edit these files by hand;
regenerate the document.
"""

import hashlib
import subprocess
from pathlib import Path

from tables import REPO_ROOT, TABLES_DIR

ASSETS_DIR = Path(__file__).resolve().parents[1]
MADE_FROM_DIR = ASSETS_DIR / "made_from"

# The shared code that reads the tables and the translator's answers and
# writes HTML: a change to it can change every document.
SHARED_SOURCES = ["htmldoc.py", "tables.py", "engine.py", "screening.py", "render.py", "contents.py",
                  "program_facts.py", "made_from.py"]


def _relative(path):
    return Path(path).resolve().relative_to(REPO_ROOT).as_posix()


def _digest(path):
    return hashlib.sha256((REPO_ROOT / path).read_bytes()).hexdigest()


def record(name, output, sources, engine, version=None, facts=None):
    """Writes made_from/NAME.* for a document just written to OUTPUT.

    SOURCES: the document's own sources and generator (paths), besides the rule
    tables and the shared library; ENGINE: the lib/engine.py Engine that
    translated the document's examples."""
    tables = sorted(_relative(p) for p in TABLES_DIR.glob("*.txt"))
    shared = [_relative(ASSETS_DIR / "lib" / f) for f in SHARED_SOURCES]
    own = [_relative(p) for p in sources]
    files = list(dict.fromkeys(tables + shared + own)) + [_relative(output)]

    MADE_FROM_DIR.mkdir(exist_ok=True)
    lines = [
        f"# What {_relative(output)} was made from. Written by its generator in",
        "# tools/assets/ (see made_from.py); checked by tests/assets. Do not edit:",
        "# regenerate the document.",
    ]
    lines += [f"{_digest(path)}  {path}" for path in files]
    if version is not None:
        lines.append(f"version: {version}")
    (MADE_FROM_DIR / f"{name}.sha256").write_text("\n".join(lines) + "\n", encoding="utf-8")

    facts_file = MADE_FROM_DIR / f"{name}.facts"
    if facts:
        facts_file.write_text("\n".join(facts) + "\n", encoding="utf-8")
    elif facts_file.exists():
        facts_file.unlink()

    words = engine.words()
    words_file = MADE_FROM_DIR / f"{name}.words"
    words_file.write_text("".join(w + "\n" for w in words), encoding="utf-8")
    # The answers are taken exactly as the test will take them: the words on
    # standard input, one a line, and standard output kept byte for byte.
    with words_file.open("rb") as stdin:
        answers = subprocess.run([engine.executable, "translate", "--json"],
                                 stdin=stdin, stdout=subprocess.PIPE, check=True).stdout
    (MADE_FROM_DIR / f"{name}.jsonl").write_bytes(answers)


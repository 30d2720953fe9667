"""Runs the real translator, `zentok translate --json`, for the documents' examples.

Every example that a document prints comes from here, so the documents show
what the program does rather than what someone remembered it doing. The
executable is taken from $ZENTOK, else from the usual build directories.
"""

import json
import os
import subprocess
from dataclasses import dataclass
from pathlib import Path

from tables import REPO_ROOT

BUILD_DIRS = ["build-assets", "build", "build-release", "build-debug"]
STAGE_COUNT = 9


@dataclass
class Result:
    word: str
    translated: str
    notes: list      # empty when the engine gave none
    trace: list      # the nine stage outputs; empty for a refused word or a special input
    error: str       # the screening message, or ""

    def old_name(self):
        """The traditional name offered by the old-name note, or None."""
        prefix, suffix = "若为名人或名地，可使用旧译名“", "”。"
        for note in self.notes:
            if note.startswith(prefix) and note.endswith(suffix):
                return note[len(prefix):-len(suffix)]
        return None

    def changes(self):
        """(stage, text) for every stage that changed the text, from the word itself."""
        found, before = [], self.word
        for stage, text in enumerate(self.trace, start=1):
            if text != before:
                found.append((stage, text))
            before = text
        return found


def find_zentok():
    explicit = os.environ.get("ZENTOK")
    if explicit:
        return explicit
    for build in BUILD_DIRS:
        for relative in ("host/zentok", "zentok", "bin/zentok"):
            candidate = REPO_ROOT / build / relative
            if candidate.is_file() and os.access(candidate, os.X_OK):
                return str(candidate)
    raise SystemExit(
        "engine: the zentok executable was not found. Build it first:\n"
        "  cmake -S . -B build-assets -G Ninja -DZENTOK_BUILD_TESTS=OFF -DZENTOK_BUILD_BENCH=OFF\n"
        "  cmake --build build-assets --target zentok\n"
        "or name it in $ZENTOK.")


class Engine:
    """Translates words in batches and remembers the answers."""

    def __init__(self):
        self.executable = find_zentok()
        self.cache = {}

    def translate_all(self, words):
        missing = [w for w in dict.fromkeys(words) if w not in self.cache]
        if missing:
            if any("\n" in w or "\r" in w for w in missing):
                raise ValueError("engine: a word may not hold a line break")
            # "--" so that a word beginning with a hyphen is not read as an option.
            out = subprocess.run([self.executable, "translate", "--json", "--", *missing],
                                 check=True, stdout=subprocess.PIPE, text=True, encoding="utf-8").stdout
            lines = out.splitlines()
            if len(lines) != len(missing):
                raise SystemExit(f"engine: asked for {len(missing)} words, got {len(lines)} answers")
            for word, line in zip(missing, lines):
                record = json.loads(line)
                self.cache[word] = Result(
                    word=word,
                    translated=record["Translated"],
                    notes=record["Comment"] or [],
                    trace=record["Debug"] or [],
                    error=record["Err"],
                )
        return [self.cache[w] for w in words]

    def translate(self, word):
        return self.translate_all([word])[0]

    def words(self):
        """Every word translated so far, in the order first asked for."""
        return list(self.cache)

"""Reads the engine's rule tables (engine/tables/*.txt) for the document generators.

The reading follows the rules in engine/tables/README.md line for line, so that
the documents show exactly the rules that the program parses: sets are cut at
"=== " lines, a line holding "//" or lacking the separator yields nothing, TABs
are deleted and nothing else is trimmed, and a second separator is an error.
Texts are never normalised: canonically equivalent letters stay distinct.
"""

from dataclasses import dataclass, field
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[3]
TABLES_DIR = REPO_ROOT / "engine" / "tables"

ARROW = "\u2192"
TILDE = "~"

# Stage number, file and separator of every table, in pipeline order; the
# old-names table is read after stage 9 and has no stage number.
STAGE_FILES = [
    (1, "accent.txt"),
    (2, "lower_case.txt"),
    (3, "latin.txt"),
    (4, "greek.txt"),
    (5, "nasal.txt"),
    (6, "syllable.txt"),
    (7, "nasal_merge.txt"),
    (8, "en_contract.txt"),
    (9, "glide.txt"),
]
OLD_NAMES_FILE = "old_names.txt"
# Latin letters beside their Greek look-alikes, for the notes on words that mix
# the two scripts; no stage reads it.
LOOK_ALIKE_FILE = "look_alike.txt"


class TableError(Exception):
    pass


@dataclass
class RuleSet:
    name: str
    rules: list = field(default_factory=list)  # (left, right) pairs in file order


def parse_table(path, separator=ARROW):
    """Returns the ordered list of RuleSets of one table file."""
    text = Path(path).read_text(encoding="utf-8")
    has_headings = any(line.startswith("=== ") for line in text.split("\n"))
    sets = [] if has_headings else [RuleSet(name="")]
    for number, line in enumerate(text.split("\n"), start=1):
        if line.startswith("=== "):
            sets.append(RuleSet(name=line[4:]))
            continue
        if "//" in line or separator not in line:
            continue
        if not sets:
            raise TableError(f"{path}:{number}: rule before the first set heading")
        pieces = line.replace("\t", "").split(separator)
        if len(pieces) != 2:
            raise TableError(f"{path}:{number}: more than one separator")
        sets[-1].rules.append((pieces[0], pieces[1]))
    return sets


def load_stage(file_name):
    return parse_table(TABLES_DIR / file_name, ARROW)


def load_old_names():
    return parse_table(TABLES_DIR / OLD_NAMES_FILE, TILDE)[0].rules


def load_look_alikes():
    return parse_table(TABLES_DIR / LOOK_ALIKE_FILE, ARROW)[0].rules


def rule_count(sets):
    return sum(len(s.rules) for s in sets)


def repeated_old_names():
    """Traditional names that more than one entry of the old-names table gives
    (one person or place reached by two transliterations), in table order."""
    seen, repeated = set(), []
    for _, name in load_old_names():
        if name in seen and name not in repeated:
            repeated.append(name)
        seen.add(name)
    return repeated


def en_contracting_characters():
    """The characters after which stage 8 turns 厄恩 into 恩, in table order."""
    return [left[0] for rule_set in load_stage("en_contract.txt") for left, right in rule_set.rules
            if len(left) == 3 and left.endswith("厄恩") and right == left[0] + "恩"]

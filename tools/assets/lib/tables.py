"""Reads the engine's tables (engine/tables/*.txt) for the document generators.

The reading follows the rules in engine/tables/README.md line for line, so that
the documents show exactly what the program parses. In the rule tables, sets
are cut at "=== " lines, a line holding "//" or lacking the separator yields
nothing, TABs are deleted and nothing else is trimmed, and a second separator
is an error. The lists (the stages, the screening sets, the special inputs)
are read by read_list_file. Texts are never normalised: canonically equivalent
letters stay distinct.
"""

from dataclasses import dataclass, field
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parents[3]
TABLES_DIR = REPO_ROOT / "engine" / "tables"

ARROW = "\u2192"
TILDE = "~"

STAGE_LIST_FILE = "stages.txt"
# The two kinds of stage, as the documents name them.
KIND_NAMES = {"patterns": "正则替换", "syllables": "音节切分"}
OLD_NAMES_FILE = "old_names.txt"
OTHER_SPELLINGS_FILE = "old_names_other_spellings.txt"
# Latin letters beside their Greek look-alikes, for the notes on words that mix
# the two scripts; no stage reads it.
LOOK_ALIKE_FILE = "look_alike.txt"


class TableError(Exception):
    pass


@dataclass
class Stage:
    number: int
    name: str   # the table as an explanation names it, such as "accentSets"
    file: str   # such as "accent.txt"
    kind: str   # "patterns" or "syllables"
    title: str  # what the page and the documents call the stage


@dataclass
class ListGroup:
    name: str                                  # "" for the lines before the first "=== " line
    lines: list = field(default_factory=list)  # (line number, [fields]) in file order


def read_list_file(path):
    """The groups of a list file, as the engine reads them (engine/src/list_file.h):
    "//" lines and blank lines skipped, fields between runs of TABs."""
    groups = [ListGroup(name="")]
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").split("\n"), start=1):
        if "\r" in line:
            raise TableError(f"{path}:{number}: carriage return")
        if line.startswith("=== "):
            groups.append(ListGroup(name=line[4:]))
            continue
        if line.startswith("//"):
            continue
        fields = [f for f in line.split("\t") if f]
        if fields:
            groups[-1].lines.append((number, fields))
    return groups


def load_stages():
    """Every stage of the stage list, in the order they run."""
    path = TABLES_DIR / STAGE_LIST_FILE
    stages = []
    for number, fields in read_list_file(path)[0].lines:
        if len(fields) != 5 or fields[0] != str(len(stages) + 1) or fields[3] not in ("patterns", "syllables"):
            raise TableError(f"{path}:{number}: not a stage the engine would accept")
        stages.append(Stage(len(stages) + 1, fields[1], fields[2], fields[3], fields[4]))
    if not stages:
        raise TableError(f"{path}: no stage")
    return stages


# Stage number and file of every stage table, in pipeline order; the
# old-names table is read after the last stage and has no stage number.
STAGE_FILES = [(stage.number, stage.file) for stage in load_stages()]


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


@dataclass
class OtherSpelling:
    kind: str       # "Latin form", "Greek form", "variant spelling" or "new name"
    key: str        # the translation of the spellings
    name: str       # the traditional name
    spellings: list
    why: str


def load_other_spellings():
    """The second table of old names, in file order, as the engine reads it
    (engine/src/other_spellings.h)."""
    lines = []
    for group in read_list_file(TABLES_DIR / OTHER_SPELLINGS_FILE)[1:]:
        for _, fields in group.lines:
            key, name, spellings, why = fields
            lines.append(OtherSpelling(group.name, key, name, spellings.split(", "), why))
    return lines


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

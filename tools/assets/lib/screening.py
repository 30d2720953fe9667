"""Reads the screening sets and their messages from engine/tables/screening.txt,
and the special inputs from engine/tables/special_inputs.txt, as the engine
reads them (engine/tables/README.md).
"""

import unicodedata
from dataclasses import dataclass

from tables import TABLES_DIR, TableError, read_list_file

SOURCE = "engine/tables/screening.txt"
SPECIAL_INPUTS_SOURCE = "engine/tables/special_inputs.txt"


@dataclass
class ScreeningSet:
    name: str
    chars: list
    error: str    # the error's short name, such as "spelling"
    message: str


def _code_point(text, where):
    if not text.startswith("U+") or not 4 <= len(text) - 2 <= 6:
        raise TableError(f"{where}: {text} is not a code point")
    value = int(text[2:], 16)
    if value > 0x10FFFF or 0xD800 <= value <= 0xDFFF:
        raise TableError(f"{where}: {text} is not a code point")
    return value


def _members(fields, where):
    if ".." in fields[0]:
        first, last = (_code_point(f, where) for f in fields[0].split(".."))
        return [chr(c) for c in range(first, last + 1) if not 0xD800 <= c <= 0xDFFF]
    c = chr(_code_point(fields[0], where))
    if len(fields) == 2 and fields[1] != c:
        raise TableError(f"{where}: the character beside {fields[0]} is another one")
    return [c]


def load():
    """The screening sets in the order the engine checks them."""
    path = TABLES_DIR / "screening.txt"
    result = []
    for group in read_list_file(path)[1:]:
        values, chars = {}, []
        for number, fields in group.lines:
            if fields[0] in ("error", "message"):
                values[fields[0]] = fields[1]
            else:
                chars += _members(fields, f"{path}:{number}")
        if set(values) != {"error", "message"} or not chars:
            raise TableError(f"{path}: the set {group.name} needs its error, its message and members")
        result.append(ScreeningSet(group.name, chars, values["error"], values["message"]))
    if not result:
        raise TableError(f"{path}: no screening set")
    return result


# The kinds of character that a document cannot show as a glyph, in the order
# the documents name them, each with its Chinese name.
INVISIBLE_KINDS = [
    ("space", "空白字符（Unicode 的 Zs 类，含空格）与行、段分隔符"),
    ("control", "控制字符（Unicode 的 Cc 类，含 TAB 与换行）"),
    ("format", "不可见的格式字符：软连字符、组合字形连接符、零宽空格与连接符、方向标记与方向控制符、不可见运算符、字节顺序标记"),
]


def kind_of(c):
    """"glyph" for a character a document can print, else its invisible kind."""
    category = unicodedata.category(c)
    if category in ("Zs", "Zl", "Zp"):
        return "space"
    if category == "Cc":
        return "control"
    if category == "Cf" or c in "\u034F\u180E":
        return "format"
    return "glyph"


def code_ranges(chars):
    """The code points of `chars`, sorted, with runs of consecutive ones
    joined: "U+2000–U+200A"."""
    points = sorted(ord(c) for c in chars)
    runs = []
    for cp in points:
        if runs and runs[-1][1] == cp - 1:
            runs[-1][1] = cp
        else:
            runs.append([cp, cp])
    return [f"U+{a:04X}" if a == b else f"U+{a:04X}–U+{b:04X}" for a, b in runs]


def split_visible(chars):
    """(the printable characters in the source's order, [(kind name, [code
    ranges]) for each invisible kind present])."""
    glyphs = [c for c in chars if kind_of(c) == "glyph"]
    invisible = []
    for kind, name in INVISIBLE_KINDS:
        members = [c for c in chars if kind_of(c) == kind]
        if members:
            invisible.append((name, code_ranges(members), len(members)))
    return glyphs, invisible


def special_inputs():
    """(phrase, note) of every special input, in file order."""
    found = []
    for group in read_list_file(TABLES_DIR / "special_inputs.txt")[1:]:
        note = next(fields[1] for _, fields in group.lines if fields[0] == "note")
        found += [(fields[1], note) for _, fields in group.lines if fields[0] == "phrase"]
    return found


def special_input_count():
    return len(special_inputs())

"""Reads the screening sets and their messages from engine/src/screening.cpp,
and the number of special inputs from engine/src/special_inputs.cpp.

The sets live in C++ rather than in a table file, so this reader takes them
from the source itself: the error definitions give the messages, the
string_view arrays give the characters, and the array of ScreeningSet gives the
order in which the engine checks them. If the source changes shape, reading
fails loudly instead of printing a stale list.
"""

import re
import unicodedata
from dataclasses import dataclass

from tables import REPO_ROOT

SOURCE = "engine/src/screening.cpp"
SPECIAL_INPUTS_SOURCE = "engine/src/special_inputs.cpp"


@dataclass
class ScreeningSet:
    name: str
    chars: list
    error: str
    message: str


class ScreeningSourceError(Exception):
    pass


def _unescape(literal):
    """Decodes the C++ string literal escapes that the source uses."""
    def replace(match):
        text = match.group(0)
        if text[1] in "uU":
            return chr(int(text[2:], 16))
        return {"\\\\": "\\", '\\"': '"', "\\n": "\n", "\\t": "\t"}[text]
    return re.sub(r'\\u[0-9A-Fa-f]{4}|\\U[0-9A-Fa-f]{8}|\\[\\"nt]', replace, literal)


def _string_literals(text):
    # Comments may hold quotes or apostrophes: drop them before reading literals.
    text = re.sub(r"//[^\n]*", "", text)
    return [_unescape(s) for s in re.findall(r'"((?:[^"\\]|\\.)*)"', text)]


def load():
    source = (REPO_ROOT / SOURCE).read_text(encoding="utf-8")
    messages = {
        name: _unescape(message)
        for name, message in re.findall(
            r'const\s+ScreeningError\s+(\w+)\s*\{\s*"[^"]*"\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}\s*;', source)
    }
    arrays = {
        name: _string_literals(body)
        for name, body in re.findall(
            r'std::array<std::string_view,\s*\d+>\s+(\w+)\s*\{(.*?)\};', source, re.S)
    }
    order = re.search(r'std::array<ScreeningSet,\s*\d+>\s+\w+\s*\{\{(.*?)\}\};', source, re.S)
    if not messages or not arrays or not order:
        raise ScreeningSourceError(f"{SOURCE}: cannot find the screening sets; update tools/assets/lib/screening.py")
    result = []
    for set_name, error_name in re.findall(r'\{\s*(?:"\w+"\s*,\s*)?(\w+)\s*,\s*&(\w+)\s*\}', order.group(1)):
        if set_name not in arrays or error_name not in messages:
            raise ScreeningSourceError(f"{SOURCE}: {set_name} or {error_name} is not defined where expected")
        result.append(ScreeningSet(set_name, arrays[set_name], error_name, messages[error_name]))
    if not result:
        raise ScreeningSourceError(f"{SOURCE}: the screening order is empty")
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


def special_input_count():
    source = (REPO_ROOT / SPECIAL_INPUTS_SOURCE).read_text(encoding="utf-8")
    match = re.search(r"std::array<SpecialInput,\s*(\d+)>", source)
    if not match:
        raise ScreeningSourceError(f"{SPECIAL_INPUTS_SOURCE}: cannot find the special inputs; update tools/assets/lib/screening.py")
    return int(match.group(1))

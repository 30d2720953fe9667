"""Small helpers for writing the documents' HTML."""

import html
import re
from pathlib import Path

ASSETS_DIR = Path(__file__).resolve().parents[1]
DOC_CSS = ASSETS_DIR / "docs" / "doc.css"


def esc(text):
    return html.escape(text, quote=True)


def code_points(text):
    """'U+00E6' style names of the non-ASCII characters of a text."""
    return " ".join(f"U+{ord(c):04X}" for c in text if ord(c) > 0x7F)


def with_code_points(text, inline=False):
    """The text, and under it the code points of its non-ASCII letters.

    The tables tell canonically equivalent letters apart, so the reader needs
    the code point wherever the glyph alone could mislead."""
    cps = code_points(text)
    if not cps:
        return f'<span class="latin">{esc(text)}</span>'
    joint = " " if inline else "<br>"
    return f'<span class="latin">{esc(text)}</span>{joint}<span class="cp">{cps}</span>'


# The last three characters of a paragraph or list item (an entity counts as
# one), or a short span and the stop after it, kept on one line: Chinese breaks
# between any two characters, so without this a paragraph may end on a line of
# one character and its stop ("并。").
_LAST_CHARACTERS = re.compile(r"((?:&[#\w]+;|[^\s<>&]){3})(</(?:p|li)>)")
_LAST_SPAN = re.compile(r"(<span[^>]*>[^<]{1,12}</span>[^\s<>&]{1,2})(</(?:p|li)>)")


def keep_line_ends(body):
    body = _LAST_CHARACTERS.sub(r'<span class="keep">\1</span>\2', body)
    return _LAST_SPAN.sub(r'<span class="keep">\1</span>\2', body)


# Chinese ends a quotation or a bracket that closes a sentence with one stop:
# inside when the quotation is a sentence of its own, else outside, never both
# (“…两种字母。”。, 。”；, 。）；). Literal characters that the text lists, in
# a span of class "chars", and code are not prose.
STOPS = "。！？；，、："
CLOSERS = "”’）」』》】"
DOUBLED_STOP = re.compile(f"[{STOPS}][{CLOSERS}]*[{STOPS}]")
_NOT_PROSE = re.compile(r'<span class="chars">.*?</span>|<code>.*?</code>|<pre[^>]*>.*?</pre>|<style>.*?</style>', re.S)
_TAG = re.compile(r"<[^>]+>")


def doubled_stops(body):
    """Each place where a stop follows a stop (with closing marks between),
    with a little of the text around it."""
    text = html.unescape(_TAG.sub("", _NOT_PROSE.sub("□", body)))
    return [text[max(0, m.start() - 12):m.end() + 4].replace("\n", " ") for m in DOUBLED_STOP.finditer(text)]


def page(title, running_title, body, extra_css=""):
    doubled = doubled_stops(body)
    if doubled:
        raise SystemExit(f"{title}: a stop after a stop:\n  " + "\n  ".join(doubled))
    body = keep_line_ends(body)
    css = DOC_CSS.read_text(encoding="utf-8")
    running = running_title.replace('"', '\\"')
    return f"""<!DOCTYPE html>
<html lang="zh-Hans">
<head>
<meta charset="utf-8">
<title>{esc(title)}</title>
<style>
{css}
@page {{ @top-right {{ content: "{running}"; }} }}
@page :first {{ @top-right {{ content: none; }} }}
{extra_css}
</style>
</head>
<body>
{body}
</body>
</html>
"""

"""Small helpers for writing the documents' HTML."""

import html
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


def page(title, running_title, body, extra_css=""):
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

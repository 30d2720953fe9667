"""Tables of contents with page numbers, for documents printed by Chromium.

Every h2 and h3 gets an id and a contents entry that links to it, so Chromium
writes a named destination for each heading; `pdfinfo -dests` tells on which
page each landed. The document is printed again with those numbers until a
print agrees with the numbers it shows (normally the second).
"""

import re
import shutil
import subprocess
import tempfile
from pathlib import Path

from htmldoc import esc
from render import print_to_pdf

HEADING = re.compile(r"<(h2|h3)([^>]*)>(.*?)</\1>", re.S)
TAGS = re.compile(r"<[^>]+>")
PAGE_MARK = "{{page:%s}}"
DESTINATION = re.compile(r'^\s*(\d+)\s+\[[^\]]*\]\s+"([^"]*)"\s*$', re.M)
PRINTS = 4


def number_headings(body):
    """Gives every h2 and h3 an id and returns the contents entries in order."""
    entries = []

    def visit(match):
        level, attributes, text = match.groups()
        ident = f"s{len(entries) + 1}"
        entries.append((level, ident, TAGS.sub("", text).strip()))
        return f'<{level}{attributes} id="{ident}">{text}</{level}>'

    return HEADING.sub(visit, body), entries


def toc_html(entries, pages):
    items = []
    for level, ident, text in entries:
        css = ' class="sub"' if level == "h3" else ""
        items.append(f'<li{css}><a href="#{ident}"><span class="toc-text">{esc(text)}</span>'
                     f'<span class="toc-dots"></span><span class="toc-page">{pages.get(ident, "")}</span></a></li>')
    return f'<nav class="toc"><h1>目　录</h1><ol>{"".join(items)}</ol></nav>'


def heading_pages(pdf, entries):
    """The page on which each heading stands, read from the printed PDF's
    named destinations (not by searching the text, which a heading's words
    appearing earlier in the body could mislead)."""
    if not shutil.which("pdfinfo"):
        raise SystemExit("contents: pdfinfo is needed for the page numbers (Debian package poppler-utils)")
    out = subprocess.run(["pdfinfo", "-dests", str(pdf)], check=True,
                         stdout=subprocess.PIPE, text=True, encoding="utf-8").stdout
    found = {name: int(number) for number, name in DESTINATION.findall(out)}
    missing = [text for _, ident, text in entries if ident not in found]
    if missing:
        raise SystemExit(f"contents: no destination in the printed document for: {', '.join(missing)}")
    return {ident: found[ident] for _, ident, _ in entries}


def print_with_contents(name, entries, assemble, output):
    """Prints assemble(contents_html) to OUTPUT until its contents name the
    pages its headings stand on; returns the final HTML."""
    with tempfile.TemporaryDirectory(prefix=f"zentok-{name}-") as work:
        draft_html = Path(work) / f"{name}.html"
        draft_pdf = Path(work) / f"{name}.pdf"
        # Two-digit placeholders keep the draft's lines as long as the final ones.
        pages = {ident: "00" for _, ident, _ in entries}
        for _ in range(PRINTS):
            final = assemble(toc_html(entries, pages))
            draft_html.write_text(final, encoding="utf-8")
            print_to_pdf(draft_html, draft_pdf)
            printed = heading_pages(draft_pdf, entries)
            if printed == pages:
                break
            pages = printed
        else:
            raise SystemExit(f"contents: the contents of {name} did not settle after {PRINTS} prints")
        shutil.move(draft_pdf, output)
    return final

#!/usr/bin/env python3
"""Renders a reference document from its HTML source in this folder to PDF.

  make_document.py essay    essay.html  -> web/references/试论文.pdf
  make_document.py design   design.html -> web/references/设计书.pdf

The source's macros are expanded first (lib/doctemplate.py: examples from the
real translator, counts from the rule tables). Then the document is printed
twice: the first print tells on which page each heading landed (read back with
pdftotext), the second fills those page numbers into the table of contents.

Options: --html FILE also keeps the final HTML for review.
"""

import argparse
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "lib"))

import tables  # noqa: E402
from doctemplate import Expander  # noqa: E402
from htmldoc import esc, page  # noqa: E402
from render import print_to_pdf  # noqa: E402

REFERENCES = tables.REPO_ROOT / "web" / "references"
LOGO = tables.REPO_ROOT / "web" / "logo.png"
DOCUMENTS = {
    "essay": (HERE / "essay.html", REFERENCES / "试论文.pdf"),
    "design": (HERE / "design.html", REFERENCES / "设计书.pdf"),
}
HEADING = re.compile(r"<(h2|h3)([^>]*)>(.*?)</\1>", re.S)
TAGS = re.compile(r"<[^>]+>")
PAGE_MARK = "{{page:%s}}"


def front_matter(source):
    """Reads the <!-- key: value --> lines at the top of a source."""
    fields = dict(re.findall(r"<!--\s*([a-z]+):\s*(.*?)\s*-->", source.split("<h1", 1)[0]))
    for key in ("title", "subtitle", "running"):
        fields.setdefault(key, "")
    return fields


def number_headings(body):
    """Gives every h2 and h3 an id and returns the TOC entries in order."""
    entries = []

    def visit(match):
        level, attributes, text = match.groups()
        ident = f"s{len(entries) + 1}"
        entries.append((level, ident, TAGS.sub("", text).strip()))
        return f'<{level}{attributes} id="{ident}">{text}</{level}>'

    return HEADING.sub(visit, body), entries


def toc_html(entries):
    items = []
    for level, ident, text in entries:
        css = ' class="sub"' if level == "h3" else ""
        items.append(f'<li{css}><span class="toc-text">{esc(text)}</span><span class="toc-dots"></span>'
                     f'<span class="toc-page">{PAGE_MARK % ident}</span></li>')
    return f'<nav class="toc"><h1>目　录</h1><ol>{"".join(items)}</ol></nav>'


def title_page(fields):
    meta = fields.get("meta", "")
    return f"""
<section class="title-page">
  <img src="{LOGO.as_uri()}" alt="">
  <div class="doc-title">{esc(fields["title"])}</div>
  <div class="doc-subtitle">{esc(fields["subtitle"])}</div>
  <div class="doc-meta">{meta}</div>
</section>"""


def compact(text):
    return re.sub(r"\s+", "", text)


def heading_pages(pdf, entries):
    """The page on which each heading stands, read from the printed PDF."""
    if not shutil.which("pdftotext"):
        raise SystemExit("make_document: pdftotext is needed for the page numbers (Debian package poppler-utils)")
    count = int(re.search(r"Pages:\s+(\d+)", subprocess.run(
        ["pdfinfo", str(pdf)], check=True, stdout=subprocess.PIPE, text=True).stdout).group(1))
    texts = {}
    for number in range(1, count + 1):
        out = subprocess.run(["pdftotext", "-f", str(number), "-l", str(number), "-layout", str(pdf), "-"],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
        texts[number] = compact(out)
    # The contents list every heading too: the body starts after the page that
    # holds the last entry's first occurrence (the title page is page 1).
    last = compact(entries[-1][2])
    toc_end = next((n for n in range(2, count + 1) if last in texts[n]), 1)
    pages, current = {}, toc_end + 1
    for _, ident, text in entries:
        wanted = compact(text)
        found = next((n for n in range(current, count + 1) if wanted in texts[n]), None)
        if found is None:
            raise SystemExit(f"make_document: heading not found in the printed document: {text}")
        pages[ident] = found
        current = found
    return pages


def build(name, keep_html=None):
    source_path, output = DOCUMENTS[name]
    source = source_path.read_text(encoding="utf-8")
    fields = front_matter(source)
    body = Expander().expand(source)
    body, entries = number_headings(body)
    extra_css = (HERE / "document.css").read_text(encoding="utf-8")

    def assemble(pages):
        toc = toc_html(entries)
        for ident, _ in ((e[1], e) for e in entries):
            toc = toc.replace(PAGE_MARK % ident, str(pages.get(ident, "")))
        return page(fields["title"], fields["running"] or fields["title"],
                    title_page(fields) + toc + body, extra_css)

    with tempfile.TemporaryDirectory(prefix=f"zentok-{name}-") as work:
        draft_html = Path(work) / f"{name}.html"
        draft_pdf = Path(work) / f"{name}.pdf"
        # Two-digit placeholders keep the draft's lines as long as the final ones.
        draft_html.write_text(assemble({ident: "00" for _, ident, _ in entries}), encoding="utf-8")
        print_to_pdf(draft_html, draft_pdf)
        pages = heading_pages(draft_pdf, entries)
        final = assemble(pages)
        if keep_html:
            Path(keep_html).write_text(final, encoding="utf-8")
        draft_html.write_text(final, encoding="utf-8")
        print_to_pdf(draft_html, output)
    print(f"wrote {output.relative_to(tables.REPO_ROOT)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("document", choices=sorted(DOCUMENTS))
    parser.add_argument("--html", help="also write the final HTML to this file")
    args = parser.parse_args()
    build(args.document, args.html)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Renders a reference document from its HTML source in this folder to PDF.

  make_document.py essay    essay.html  -> web/references/试论文.pdf
  make_document.py design   design.html -> web/references/设计书.pdf

The source's macros are expanded first (lib/doctemplate.py: examples from the
real translator, counts from the rule tables). Then the document is printed
until its contents agree with itself: every print tells on which page each
heading landed (the named destinations of the contents' links, read back with
pdfinfo), and the next print fills those numbers in; the final print is one
whose headings stand on the pages its contents name.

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

import made_from  # noqa: E402
import screening  # noqa: E402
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
DESTINATION = re.compile(r'^\s*(\d+)\s+\[[^\]]*\]\s+"([^"]*)"\s*$', re.M)
PRINTS = 4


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
        items.append(f'<li{css}><a href="#{ident}"><span class="toc-text">{esc(text)}</span>'
                     f'<span class="toc-dots"></span><span class="toc-page">{PAGE_MARK % ident}</span></a></li>')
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


def heading_pages(pdf, entries):
    """The page on which each heading stands, read from the printed PDF.

    Every contents entry links to its heading, so Chromium writes a named
    destination for each heading id; pdfinfo lists them with their pages.
    Reading the destinations, not searching the text, cannot be misled by a
    heading's words appearing earlier in the body."""
    if not shutil.which("pdfinfo"):
        raise SystemExit("make_document: pdfinfo is needed for the page numbers (Debian package poppler-utils)")
    out = subprocess.run(["pdfinfo", "-dests", str(pdf)], check=True,
                         stdout=subprocess.PIPE, text=True, encoding="utf-8").stdout
    found = {name: int(number) for number, name in DESTINATION.findall(out)}
    missing = [text for _, ident, text in entries if ident not in found]
    if missing:
        raise SystemExit(f"make_document: no destination in the printed document for: {', '.join(missing)}")
    return {ident: found[ident] for _, ident, _ in entries}


def build(name, keep_html=None):
    source_path, output = DOCUMENTS[name]
    source = source_path.read_text(encoding="utf-8")
    fields = front_matter(source)
    expander = Expander()
    body = expander.expand(source)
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
        # Two-digit placeholders keep the draft's lines as long as the final
        # ones; the pages are then read back from each print until the print
        # agrees with the numbers it shows.
        pages = {ident: "00" for _, ident, _ in entries}
        for _ in range(PRINTS):
            final = assemble(pages)
            draft_html.write_text(final, encoding="utf-8")
            print_to_pdf(draft_html, draft_pdf)
            printed = heading_pages(draft_pdf, entries)
            if printed == pages:
                break
            pages = printed
        else:
            raise SystemExit(f"make_document: the contents of {name} did not settle after {PRINTS} prints")
        if keep_html:
            Path(keep_html).write_text(final, encoding="utf-8")
        shutil.move(draft_pdf, output)
    made_from.record(name, output,
                     [source_path, HERE / "document.css", HERE / "doc.css", Path(__file__),
                      HERE.parent / "lib" / "doctemplate.py", LOGO,
                      # the prose names the screened characters
                      tables.REPO_ROOT / screening.SOURCE] + expander.sources,
                     expander.engine, expander.version)
    print(f"wrote {output.relative_to(tables.REPO_ROOT)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("document", choices=sorted(DOCUMENTS))
    parser.add_argument("--html", help="also write the final HTML to this file")
    args = parser.parse_args()
    build(args.document, args.html)


if __name__ == "__main__":
    main()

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
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "lib"))

import made_from  # noqa: E402
import tables  # noqa: E402
from doctemplate import Expander  # noqa: E402
from htmldoc import esc, page  # noqa: E402
from contents import number_headings, print_with_contents  # noqa: E402

REFERENCES = tables.REPO_ROOT / "web" / "references"
LOGO = tables.REPO_ROOT / "web" / "logo.png"
DOCUMENTS = {
    "essay": (HERE / "essay.html", REFERENCES / "试论文.pdf"),
    "design": (HERE / "design.html", REFERENCES / "设计书.pdf"),
}
def front_matter(source):
    """Reads the <!-- key: value --> lines at the top of a source."""
    fields = dict(re.findall(r"<!--\s*([a-z]+):\s*(.*?)\s*-->", source.split("<h1", 1)[0]))
    for key in ("title", "subtitle", "running"):
        fields.setdefault(key, "")
    return fields


def title_page(fields):
    meta = fields.get("meta", "")
    return f"""
<section class="title-page">
  <img src="{LOGO.as_uri()}" alt="">
  <div class="doc-title">{esc(fields["title"])}</div>
  <div class="doc-subtitle">{esc(fields["subtitle"])}</div>
  <div class="doc-meta">{meta}</div>
</section>"""


def build(name, keep_html=None):
    source_path, output = DOCUMENTS[name]
    source = source_path.read_text(encoding="utf-8")
    fields = front_matter(source)
    expander = Expander()
    body = expander.expand(source)
    body, entries = number_headings(body)
    extra_css = (HERE / "document.css").read_text(encoding="utf-8")

    def assemble(toc):
        return page(fields["title"], fields["running"] or fields["title"],
                    title_page(fields) + toc + body, extra_css)

    final = print_with_contents(name, entries, assemble, output)
    if keep_html:
        Path(keep_html).write_text(final, encoding="utf-8")
    made_from.record(name, output,
                     [source_path, HERE / "document.css", HERE / "doc.css", Path(__file__),
                      HERE.parent / "lib" / "doctemplate.py", LOGO] + expander.sources,
                     expander.engine, expander.version, expander.facts)
    print(f"wrote {output.relative_to(tables.REPO_ROOT)}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("document", choices=sorted(DOCUMENTS))
    parser.add_argument("--html", help="also write the final HTML to this file")
    args = parser.parse_args()
    build(args.document, args.html)


if __name__ == "__main__":
    main()

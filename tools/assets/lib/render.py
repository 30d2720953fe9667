"""Prints an HTML document to PDF with headless Chromium.

Chromium lays out Chinese with the Noto CJK fonts and honours the @page rules
of docs/doc.css (page size, margins, page numbers), so the documents need no
other typesetting tool.
"""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path


def find_chromium():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        path = shutil.which(name)
        if path:
            return path
    raise SystemExit("render: Chromium is needed to print the documents (Debian package chromium)")


def print_to_pdf(html_path, pdf_path):
    html_path = Path(html_path).resolve()
    pdf_path = Path(pdf_path).resolve()
    pdf_path.parent.mkdir(parents=True, exist_ok=True)
    # A throw-away profile keeps the run independent of any user settings.
    with tempfile.TemporaryDirectory(prefix="zentok-print-") as profile:
        out = pdf_path.with_suffix(".printing.pdf")
        command = [
            find_chromium(),
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--no-first-run",
            "--user-data-dir=" + profile,
            "--no-pdf-header-footer",
            "--virtual-time-budget=10000",
            "--print-to-pdf=" + str(out),
            html_path.as_uri(),
        ]
        result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                text=True, env=dict(os.environ, LANG="C.UTF-8"))
        if result.returncode != 0 or not out.exists() or out.stat().st_size == 0:
            raise SystemExit(f"render: Chromium failed on {html_path}:\n{result.stdout}")
        out.replace(pdf_path)
    return pdf_path

#!/bin/sh
# Regenerates every generated asset of web/: the logo and the tab icon, the
# transliteration table, the flow chart, the essay and the design document.
# The examples in the documents come from the real translator, so build it
# first (see README.md) or name it in $ZENTOK.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/install_tools.sh"
"$here/logo/render_icons.sh"
python3 "$here/table/make_table.py"
python3 "$here/flowchart/make_flowchart.py"
python3 "$here/docs/make_document.py" essay
python3 "$here/docs/make_document.py" design

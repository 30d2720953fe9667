#!/bin/sh
# Renders web/logo.png (473 x 473) and web/favicon.ico (one 256 x 256 image,
# 32 bits per pixel) from tools/assets/logo/logo.svg.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 473 --height 473 --format png "$here/logo.svg" --output "$root/web/logo.png"
rsvg-convert --width 256 --height 256 --format png "$here/logo.svg" --output "$work/icon256.png"
python3 "$here/ico_from_png.py" "$work/icon256.png" "$root/web/favicon.ico"
echo "wrote web/logo.png and web/favicon.ico"

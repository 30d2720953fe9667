#!/bin/sh
# Renders from tools/assets/logo/logo.svg: web/logo.png (473 x 473),
# web/favicon.ico (one 256 x 256 image, 32 bits per pixel), the Windows
# program's icon host/cli/windows_resources/zentok.ico (16 to 256 pixels) and the desktop
# icons of the Debian package, packaging/icons/<size>/zentok.png.
# Needs rsvg-convert (Debian package librsvg2-bin) and python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 473 --height 473 --format png "$here/logo.svg" --output "$root/web/logo.png"
rsvg-convert --width 256 --height 256 --format png "$here/logo.svg" --output "$work/icon256.png"
python3 "$here/ico_from_png.py" "$work/icon256.png" "$root/web/favicon.ico"

# The sizes Windows shows in Explorer, the taskbar and the title bar, and the
# usual hicolor sizes of Linux desktops.
program_icons=""
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$root/packaging/icons/$size"
  rsvg-convert --width $size --height $size --format png "$here/logo.svg" --output "$root/packaging/icons/$size/zentok.png"
  program_icons="$program_icons $root/packaging/icons/$size/zentok.png"
done
python3 "$here/ico_from_png.py" $program_icons "$root/host/cli/windows_resources/zentok.ico"
echo "wrote web/logo.png, web/favicon.ico, host/cli/windows_resources/zentok.ico and packaging/icons/"

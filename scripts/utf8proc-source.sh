#!/usr/bin/env bash
# Unpacks Debian's own source package of utf8proc into third_party/ and prints
# the source folder's path. The Windows and WebAssembly builds compile
# utf8proc from it; the Linux build uses Debian's libutf8proc-dev instead.
#
# apt checks the package's files against the signed Sources index, and
# dpkg-source checks them against the .dsc, so nothing unchecked is built.
set -euo pipefail
cd "$(dirname "$0")/.."

version=2.8.0-1       # bookworm's; `apt-cache showsrc utf8proc` lists what is offered
dest=third_party/utf8proc
src="$dest/utf8proc-${version%-*}"

if [ -f "$src/.unpacked" ]; then
  echo "$PWD/$src"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get source needs a deb-src entry; add the same one as for PCRE2.
list=/etc/apt/sources.list.d/zentok-deb-src.sources
if ! apt-cache showsrc utf8proc 2>/dev/null | grep -q "^Version: $version\$"; then
  if [ ! -f "$list" ]; then
    $sudo tee "$list" >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  fi
  $sudo apt-get update -q >&2
fi
command -v dpkg-source >/dev/null || \
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q dpkg-dev >&2

rm -rf "$dest"
mkdir -p "$dest"
(cd "$dest" && apt-get source -q "utf8proc=$version" >&2)
[ -f "$src/utf8proc.c" ] || { echo "utf8proc source did not unpack into $src" >&2; exit 1; }
touch "$src/.unpacked"
echo "$PWD/$src"

#!/usr/bin/env bash
# Unpacks Debian's own source package of PCRE2 into third_party/ and prints
# the source folder's path. The Windows and WebAssembly builds compile PCRE2
# from it; the Linux build uses Debian's libpcre2-dev instead.
#
# apt checks the package's files against the signed Sources index, and
# dpkg-source checks them against the .dsc, so nothing unchecked is built.
set -euo pipefail
cd "$(dirname "$0")/.."

version=10.42-1       # bookworm's; `apt-cache showsrc pcre2` lists what is offered
dest=third_party/pcre2
src="$dest/pcre2-${version%-*}"

if [ -f "$src/.unpacked" ]; then
  echo "$PWD/$src"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get source needs a deb-src entry; add one for Debian's main archive.
list=/etc/apt/sources.list.d/zentok-deb-src.sources
if ! apt-cache showsrc pcre2 2>/dev/null | grep -q "^Version: $version\$"; then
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
(cd "$dest" && apt-get source -q "pcre2=$version" >&2)
[ -f "$src/src/pcre2_compile.c" ] || { echo "pcre2 source did not unpack into $src" >&2; exit 1; }
touch "$src/.unpacked"
echo "$PWD/$src"

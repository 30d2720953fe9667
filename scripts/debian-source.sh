#!/usr/bin/env bash
# Unpacks one of Debian's own source packages into third_party/PACKAGE and
# prints the source folder's path:
#
#   scripts/debian-source.sh PACKAGE VERSION FILE
#
# VERSION is the package's Debian version (bookworm's: `apt-cache showsrc
# PACKAGE` lists what is offered); FILE, a path inside the source that shows
# it unpacked. The Windows and WebAssembly builds compile PCRE2 and utf8proc
# this way (pcre2-source.sh, utf8proc-source.sh), where the Linux build uses
# Debian's -dev packages.
#
# apt checks the package's files against the signed Sources index, and
# dpkg-source checks them against the .dsc, so nothing unchecked is built.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 3 ] || { echo "usage: scripts/debian-source.sh PACKAGE VERSION FILE" >&2; exit 2; }
package=$1 version=$2 check=$3
dest=third_party/$package
src="$dest/$package-${version%-*}"

if [ -f "$src/.unpacked" ]; then
  echo "$PWD/$src"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

# apt-get source needs a deb-src entry; add one for Debian's main archive.
list=/etc/apt/sources.list.d/zentok-deb-src.sources
if ! apt-cache showsrc "$package" 2>/dev/null | grep -q "^Version: $version\$"; then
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
(cd "$dest" && apt-get source -q "$package=$version" >&2)
[ -f "$src/$check" ] || { echo "$package source did not unpack into $src" >&2; exit 1; }
touch "$src/.unpacked"
echo "$PWD/$src"

#!/usr/bin/env bash
# Builds the browser-only site into dist/web/ (or $ZENTOK_WEB_DIR): the page,
# its script, style, libraries, references, logo and icon, the engine as a
# WebAssembly module and its loader. Any static web server can serve the
# folder as it is (see the README).
#
# The module is compiled with Debian's emscripten in build-web/ (or
# $ZENTOK_WEB_BUILD_DIR), PCRE2 and utf8proc from Debian's source packages;
# the page's libraries are the production builds (wasm/site_page.mjs).
#
# With --packages-only it installs what the build needs and stops there
# (scripts/test.sh installs while another build uses the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "" | --packages-only) ;;
  *) echo "usage: scripts/build-web.sh [--packages-only]" >&2; exit 2 ;;
esac
build=${ZENTOK_WEB_BUILD_DIR:-build-web}
site=${ZENTOK_WEB_DIR:-dist/web}

# What every build needs (Boost's headers, CMake, the page's npm packages),
# the bundler of the site's libraries (an npm development package), then the
# WebAssembly compiler.
scripts/install-deps.sh run
[ -e node_modules/esbuild/package.json ] || npm ci --no-audit --no-fund
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if ! command -v emcmake >/dev/null; then
  echo "Installing Debian's emscripten"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q emscripten
fi
# Debian's emscripten loads Debian's Node.js modules (acorn), also when the
# Node.js first on PATH is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

pcre2=$(scripts/pcre2-source.sh)
utf8proc=$(scripts/utf8proc-source.sh)
[ "${1:-}" = --packages-only ] && exit 0
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZENTOK_PCRE2_SOURCE_DIR="$pcre2" \
  -DZENTOK_UTF8PROC_SOURCE_DIR="$utf8proc" >/dev/null
cmake --build "$build" -j"$(nproc)" --target zentok_site
rm -rf "$site"
cmake --install "$build" --component site --prefix "$site" >/dev/null
echo "The site is in $site"

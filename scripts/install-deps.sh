#!/usr/bin/env bash
# Installs what 砚舟 needs on Debian 12, only what is missing:
#
#   scripts/install-deps.sh run     building and running the program
#   scripts/install-deps.sh test    that, and everything the tests need
#                                   (the default)
#
# Debian packages come through apt-get (with sudo when not root), the npm
# packages as pinned in package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."
set_name=${1:-test}

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

run_packages=(
  build-essential cmake ninja-build pkg-config git
  libboost1.81-dev libboost-json1.81-dev libboost-url1.81-dev
  libpcre2-dev libcurl4-openssl-dev
  # Input words are brought to NFC before screening (engine/src/nfc.cpp).
  libutf8proc-dev
  # The update check opens libcurl.so.4 at run time: no link step asks for it.
  libcurl4
  xdg-utils
)
test_packages=(
  libgtest-dev googletest libbenchmark-dev
  python3
  # The Python module (python/) and its tests.
  python3-dev pybind11-dev python3-pytest
  chromium fonts-noto-cjk
  # The page's essentials are tested in Firefox as well.
  firefox-esr
  # Greek with its accents in place: the CJK font draws them askew in bold.
  fonts-dejavu-core
  clang libclang-rt-14-dev
  # The benchmarks: the server under load; a rule-based transform to set
  # the engine's name rate beside.
  wrk icu-devtools
)
case "$set_name" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: scripts/install-deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js: any recent one will do; take Debian's only when there is none.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# The page's libraries (and, for the tests, the browser driver), exactly as
# locked. A run-only install leaves out the development packages.
if [ "$set_name" = run ]; then
  npm ls --depth=0 --omit=dev >/dev/null 2>&1 || npm ci --omit=dev --no-audit --no-fund
else
  npm ls --depth=0 >/dev/null 2>&1 || npm ci --no-audit --no-fund
fi

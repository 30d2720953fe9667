#!/usr/bin/env bash
# Runs the page's tests in headless Chromium against the real executable,
# and their essentials (firefox.test.mjs) in headless Firefox; and the page's
# modules that need no browser (modules/), in Node.js by import.
#
#   ZENTOK_BIN=build/host/zentok tests/browser/run.sh [node --test options]
#
# ZENTOK_BIN (required): the zentok to test.
# The download-link tests need a zentok whose update check asks a loopback
# stand-in release site. Give one with ZENTOK_UPDATE_BIN and the address it
# was built with in ZENTOK_TEST_VERSION_URL, or let this script build it in
# $ZENTOK_UPDATE_BUILD_DIR (default build-browser-update), for the port
# $ZENTOK_TEST_VERSION_PORT (default 47613).
# ZENTOK_CHROMIUM: the browser (default /usr/bin/chromium).
# ZENTOK_FIREFOX: Firefox (default /usr/bin/firefox-esr).
# ZENTOK_BROWSER_ENGINES: "chromium firefox" (the default), or "chromium"
# alone where the program is what is under test rather than the page (the
# sanitizer run).
# ZENTOK_BROWSER_SUITES: "all" (the default), or "program" there too: the
# suites about the page alone (how it looks and reads at each width, the
# page opened from disk, and its modules) are left out, as they ask the
# program nothing that the other suites do not.
# ZENTOK_SCREENSHOT_DIR: where the tests leave their screenshots (default
# the system's temporary folder).
set -euo pipefail
cd "$(dirname "$0")/../.."

: "${ZENTOK_BIN:?set ZENTOK_BIN to the zentok executable to test}"
export ZENTOK_BIN=$(realpath "$ZENTOK_BIN")

if [ -z "${ZENTOK_UPDATE_BIN:-}" ]; then
  port=${ZENTOK_TEST_VERSION_PORT:-47613}
  export ZENTOK_TEST_VERSION_URL="http://127.0.0.1:$port/version.txt"
  dir=${ZENTOK_UPDATE_BUILD_DIR:-build-browser-update}
  cmake -S . -B "$dir" -G Ninja -DZENTOK_BUILD_TESTS=OFF -DZENTOK_BUILD_BENCH=OFF \
    -DZENTOK_VERSION_FILE_URL="$ZENTOK_TEST_VERSION_URL" \
    -DZENTOK_RELEASES_URL="http://127.0.0.1:$port/releases" >/dev/null
  cmake --build "$dir" -j2 --target zentok
  export ZENTOK_UPDATE_BIN="$PWD/$dir/host/zentok"
fi
: "${ZENTOK_TEST_VERSION_URL:?set ZENTOK_TEST_VERSION_URL to the version-file address ZENTOK_UPDATE_BIN was built with}"

page_only=" accessibility layout scrolling small_screens offline modules "
files=()
for file in tests/browser/*.test.mjs tests/browser/modules/*.test.mjs; do
  suite=$(basename "$file" .test.mjs)
  [[ "$file" == tests/browser/modules/* ]] && suite=modules
  case " ${ZENTOK_BROWSER_ENGINES:-chromium firefox} " in
  *" firefox "*) ;;
  *) [ "$suite" = firefox ] && continue ;;
  esac
  case "${ZENTOK_BROWSER_SUITES:-all}" in
  all) ;;
  program) [[ "$page_only" == *" $suite "* ]] && continue ;;
  *)
    echo "ZENTOK_BROWSER_SUITES is \"all\" or \"program\", not \"$ZENTOK_BROWSER_SUITES\"" >&2
    exit 2
    ;;
  esac
  files+=("$file")
done

# One file at a time: the watchdog's time rules must not compete for the CPU.
exec node --test --test-concurrency=1 "$@" "${files[@]}"

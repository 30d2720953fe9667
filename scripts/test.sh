#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test suite:
# engine, command line, host and file service (CTest), then the page in a
# real headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
# Passed every time, so that a build folder configured by the run command
# never leaves the tests switched off.
scripts/build.sh -DZENTOK_BUILD_TESTS=ON -DZENTOK_BUILD_BENCH=ON
build=${ZENTOK_BUILD_DIR:-build}
ctest --test-dir "$build" --output-on-failure --no-tests=error -j2
if [ -x tests/browser/run.sh ]; then
  ZENTOK_BIN="$PWD/$build/host/zentok" \
  ZENTOK_UPDATE_BIN="$PWD/$build/host/zentok-test-release-site" \
  ZENTOK_TEST_VERSION_URL="http://127.0.0.1:47613/version.txt" \
    tests/browser/run.sh
fi
# The browser-only site: its WebAssembly module against this build's records.
ZENTOK_BIN="$PWD/$build/host/zentok" scripts/test-web.sh
# The Windows program and its suites under Wine; the release files.
scripts/test-windows.sh
scripts/test-release.sh
# The same tests under sanitizers, and a short fuzzing round per target.
scripts/sanitize.sh
fuzz/run.sh "${ZENTOK_FUZZ_SECONDS:-25}"

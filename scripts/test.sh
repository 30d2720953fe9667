#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test suite:
# engine, command line, host and file service (CTest), then the page in a
# real headless browser.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
build=${ZENTOK_BUILD_DIR:-build}
ctest --test-dir "$build" --output-on-failure -j2
if [ -x tests/browser/run.sh ]; then
  ZENTOK_BIN="$PWD/$build/host/zentok" \
  ZENTOK_UPDATE_BIN="$PWD/$build/host/zentok-test-release-site" \
  ZENTOK_TEST_VERSION_URL="http://127.0.0.1:47613/version.txt" \
    tests/browser/run.sh
fi
# The Windows program and its suites under Wine; the release files.
scripts/test-windows.sh
scripts/test-release.sh
# The same tests under sanitizers, and a short fuzzing round per target.
scripts/sanitize.sh
fuzz/run.sh "${ZENTOK_FUZZ_SECONDS:-25}"

#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test suite:
# engine, command line, host and file service (CTest), the page in a real
# headless browser, the browser-only site, the Windows program under Wine,
# the release files, the same tests under sanitizers, and a short fuzzing
# round per target. Ends with a table of each phase's wall time, also when a
# phase fails; any failed phase fails the run.
#
# Two phases run alongside others where the processors would otherwise wait:
# the Windows and WebAssembly tool chains install while the native build
# compiles, and the Windows build and its suites under Wine run beside the
# native tests; the fuzzing rounds run beside the ThreadSanitizer tests.
# Their output is shown whole when they are done.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
build=${ZENTOK_BUILD_DIR:-build}

install_toolchains() {
  scripts/build-windows.sh --packages-only
  scripts/build-web.sh --packages-only
}

native_tests() {
  ctest --test-dir "$build" --output-on-failure --no-tests=error -j2
}

browser_tests() {
  ZENTOK_BIN="$PWD/$build/host/zentok" \
  ZENTOK_UPDATE_BIN="$PWD/$build/host/zentok-test-release-site" \
  ZENTOK_TEST_VERSION_URL="http://127.0.0.1:47613/version.txt" \
    tests/browser/run.sh
}

phase "packages for the native build and tests" scripts/install-deps.sh test
phase_alongside "packages for Windows and WebAssembly" install_toolchains
# Passed every time, so that a build folder configured by the run command
# never leaves the tests switched off.
phase "native build" scripts/build.sh -DZENTOK_BUILD_TESTS=ON -DZENTOK_BUILD_BENCH=ON
phase_join "packages for Windows and WebAssembly"

# The Windows program and its suites under Wine, beside the native tests.
phase_alongside "Windows: cross build, suites under Wine" scripts/test-windows.sh
phase "native tests (CTest)" native_tests
phase_join "Windows: cross build, suites under Wine"
# The browser tests hold the watchdog's time rules: nothing runs beside them.
phase "browser tests" browser_tests
# The browser-only site: its WebAssembly module against this build's records.
phase "browser-only site: build and tests" env ZENTOK_BIN="$PWD/$build/host/zentok" scripts/test-web.sh
phase "release files" scripts/test-release.sh

phase "ASan+UBSan build (with the fuzz targets)" scripts/sanitize.sh asan-build
phase "ASan+UBSan tests" scripts/sanitize.sh asan-test
phase "TSan build" scripts/sanitize.sh tsan-build
phase_alongside "fuzzing rounds" fuzz/run.sh "${ZENTOK_FUZZ_SECONDS:-25}"
phase "TSan tests" scripts/sanitize.sh tsan-test
phase_join "fuzzing rounds"

#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test suite:
# engine, command line, host and file service (CTest), the Python module,
# the page in real headless browsers, the Windows program under Wine, the
# browser-only site, the release files, the same tests under sanitizers, and
# a short fuzzing round per target. Ends with a table of each phase's wall
# time, also when a phase fails; any failed phase fails the run.
#
# Most tests spend their time waiting (for time limits, browsers, Wine), so
# the next build runs beside them, at the lowest priority: it takes the
# processors only when the tests leave them idle, and the tests' own timing
# is left alone. The Windows and WebAssembly tool chains install beside the
# native build, and the fuzzing rounds run beside the ThreadSanitizer tests.
# What runs alongside shows its output whole when it is done, so no two
# phases' output interleaves.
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

python_tests() {
  ZENTOK_BIN="$PWD/$build/host/zentok" PYTHONPATH="$PWD/$build/python" \
    /usr/bin/python3 -m pytest -q tests/python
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
phase "native build" scripts/build.sh -DZENTOK_BUILD_TESTS=ON -DZENTOK_BUILD_BENCH=ON -DZENTOK_BUILD_PYTHON=ON
phase_join "packages for Windows and WebAssembly"

phase_alongside "Windows cross build" nice -n 19 scripts/build-windows.sh --tests
phase "native tests (CTest)" native_tests
phase "Python module tests" python_tests
phase "browser tests" browser_tests
phase_join "Windows cross build"

phase_alongside "ASan+UBSan build (with the fuzz targets)" nice -n 19 scripts/sanitize.sh asan-build
# The suites under Wine, the Windows build being done (test-windows.sh finds
# it up to date).
phase "Windows: suites under Wine" scripts/test-windows.sh
# The browser-only site: its WebAssembly module against this build's records.
phase "browser-only site: build and tests" env ZENTOK_BIN="$PWD/$build/host/zentok" scripts/test-web.sh
phase "release files" scripts/test-release.sh
phase_join "ASan+UBSan build (with the fuzz targets)"

phase_alongside "TSan build" nice -n 19 scripts/sanitize.sh tsan-build
phase "ASan+UBSan tests" scripts/sanitize.sh asan-test
phase_join "TSan build"

phase_alongside "fuzzing rounds" fuzz/run.sh "${ZENTOK_FUZZ_SECONDS:-25}"
phase "TSan tests" scripts/sanitize.sh tsan-test
phase_join "fuzzing rounds"

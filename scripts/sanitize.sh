#!/usr/bin/env bash
# Runs the tests under sanitizers, each in a build folder of its own (clang):
#
#   scripts/sanitize.sh [STEP...]        (default: asan tsan)
#
# asan: AddressSanitizer with UndefinedBehaviorSanitizer over every CTest test
#       (engine, command line, host, file service, robustness, fuzz seeds and
#       kept inputs) and the page's browser tests in Chromium, in
#       build-asan. Firefox's essentials drive the same routes, and the
#       suites about the page alone (its looks at each width, the page
#       opened from disk) ask the program nothing new: those run against the
#       plain program only. The fuzz targets are libFuzzer programs in this
#       tree (fuzz/run.sh fuzzes with them), so fuzzing needs no build of
#       its own.
# tsan: ThreadSanitizer over the tests where threads meet (the engine's
#       many-threads test, the server and watchdog tests in-process and on the
#       real program, and the robustness tests) in build-tsan; only their
#       targets are built (the engine's single-threaded tests are not: there
#       is nothing in them for ThreadSanitizer to find).
# Each also comes in halves, asan-build and asan-test, tsan-build and
# tsan-test, so that a caller can time them apart.
# Any report fails the run: UBSan and ASan abort at the first, TSan halts at
# the first, and the robustness tests read the server's own reports too.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sanitizer-trees.sh
jobs=${ZENTOK_JOBS:-2}
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(asan tsan)

asan_build() {
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: building every test and fuzz target"
  configure_asan_tree
  cmake --build "$asan_tree" -j"$jobs"
}

asan_test() {
  echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every test"
  # The page's tests, against the sanitized program, come first: they mostly
  # wait (for the browser, for the watchdog's time), and a build beside them
  # (scripts/test.sh) takes the processors meanwhile; at the end they left
  # the processors idle for a minute.
  if [ -x tests/browser/run.sh ] && [ -x "$asan_tree/host/zentok-test-release-site" ]; then
    ZENTOK_BROWSER_ENGINES=chromium ZENTOK_BROWSER_SUITES=program ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ZENTOK_BIN="$PWD/$asan_tree/host/zentok" \
    ZENTOK_UPDATE_BIN="$PWD/$asan_tree/host/zentok-test-release-site" \
    ZENTOK_TEST_VERSION_URL="http://127.0.0.1:47613/version.txt" \
      tests/browser/run.sh
  fi
  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
  LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_tree" --output-on-failure --no-tests=error -j2
}

tsan_build() {
  echo "== ThreadSanitizer: building the tests where threads meet"
  configure_tsan_tree
  local targets=(engine_thread_tests robustness_tests) t known
  # Read whole, then searched: `grep -q` on the pipe would leave the list
  # half written, and pipefail would take the broken pipe for no target.
  known=$(cmake --build "$tsan_tree" --target help)
  for t in host_tests host_program_tests; do
    grep -q "^$t:" <<<"$known" && targets+=("$t")
  done
  cmake --build "$tsan_tree" -j"$jobs" --target "${targets[@]}"
}

tsan_test() {
  echo "== ThreadSanitizer: the tests where threads meet"
  # Suites that were not built here show up as *_NOT_BUILT.
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$tsan_tree" --output-on-failure --no-tests=error -j2 -E '_NOT_BUILT$|^fuzz_replay_|^assets\.'
}

for step in "${steps[@]}"; do
  case "$step" in
  asan) asan_build; asan_test ;;
  tsan) tsan_build; tsan_test ;;
  asan-build) asan_build ;;
  asan-test) asan_test ;;
  tsan-build) tsan_build ;;
  tsan-test) tsan_test ;;
  *)
    echo "usage: scripts/sanitize.sh [asan|tsan|asan-build|asan-test|tsan-build|tsan-test]..." >&2
    exit 2
    ;;
  esac
done

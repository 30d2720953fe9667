#!/usr/bin/env bash
# Runs the tests under sanitizers, each in a build folder of its own (clang):
#
#   scripts/sanitize.sh [asan] [tsan]        (default: both)
#
# asan: AddressSanitizer with UndefinedBehaviorSanitizer over every CTest test
#       (engine, command line, host, file service, robustness, fuzz seeds and
#       kept inputs) and the page's browser tests, in build-asan.
# tsan: ThreadSanitizer over the tests where threads meet (the engine's
#       many-threads test, the server and watchdog tests in-process and on the
#       real program, and the robustness tests) in build-tsan; only their
#       targets are built.
# Any report fails the run: UBSan and ASan abort at the first, TSan halts at
# the first, and the robustness tests read the server's own reports too.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${ZENTOK_JOBS:-2}
configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZENTOK_BUILD_BENCH=OFF -DZENTOK_BUILD_TESTS=ON)
steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(asan tsan)

for step in "${steps[@]}"; do
  case "$step" in
  asan)
    echo "== AddressSanitizer + UndefinedBehaviorSanitizer: every test"
    cmake -S . -B build-asan "${configure[@]}" -DZENTOK_SANITIZE=address,undefined >/dev/null
    cmake --build build-asan -j"$jobs"
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-asan --output-on-failure --no-tests=error -j2
    # The page's tests, against the sanitized program.
    if [ -x tests/browser/run.sh ] && [ -x build-asan/host/zentok-test-release-site ]; then
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ZENTOK_BIN="$PWD/build-asan/host/zentok" \
      ZENTOK_UPDATE_BIN="$PWD/build-asan/host/zentok-test-release-site" \
      ZENTOK_TEST_VERSION_URL="http://127.0.0.1:47613/version.txt" \
        tests/browser/run.sh
    fi
    ;;
  tsan)
    echo "== ThreadSanitizer: the tests where threads meet"
    cmake -S . -B build-tsan "${configure[@]}" -DZENTOK_SANITIZE=thread >/dev/null
    targets=(engine_tests robustness_tests)
    for t in host_tests host_program_tests; do
      cmake --build build-tsan --target help | grep -q "^$t:" && targets+=("$t")
    done
    cmake --build build-tsan -j"$jobs" --target "${targets[@]}"
    # Suites that were not built here show up as *_NOT_BUILT. The engine's
    # single-threaded tests come along with its many-threads test: they cost
    # next to nothing.
    TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
      ctest --test-dir build-tsan --output-on-failure --no-tests=error -j2 -E '_NOT_BUILT$|^fuzz_replay_|^assets\.'
    ;;
  *)
    echo "usage: scripts/sanitize.sh [asan] [tsan]" >&2
    exit 2
    ;;
  esac
done

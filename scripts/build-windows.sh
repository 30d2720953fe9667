#!/usr/bin/env bash
# Cross-builds the Windows program on Debian 12 with mingw-w64 into
# build-windows/ (or $ZENTOK_WINDOWS_BUILD_DIR), installing what it needs:
#   host/zentok.exe      the windowless desktop program
#   host/zentok-cli.exe  the same program for a console (translate, serve)
# With --tests it builds the test suites that run under Wine too (configured
# always, so that both forms share one build folder). With --packages-only it
# installs what the build needs and stops there (scripts/test.sh installs
# while another build uses the processors).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZENTOK_WINDOWS_BUILD_DIR:-build-windows}
targets=(zentok zentok-cli)
case "${1:-}" in
  "") ;;
  --tests) targets+=(engine_tests engine_thread_tests host_tests zentok_files_tests) ;;
  --packages-only) ;;
  *) echo "usage: scripts/build-windows.sh [--tests|--packages-only]" >&2; exit 2 ;;
esac

packages=(cmake ninja-build g++-mingw-w64-x86-64-posix libboost1.81-dev googletest wine wine64 dpkg-dev)
# The page's browser libraries come from npm, as for the Linux build.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi
scripts/apt-install-missing.sh "${packages[@]}"
if ! npm ls --depth=0 >/dev/null 2>&1; then
  npm ci --no-audit --no-fund
fi

pcre2=$(scripts/pcre2-source.sh)
utf8proc=$(scripts/utf8proc-source.sh)
[ "${1:-}" = --packages-only ] && exit 0
cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-Release} \
  -DZENTOK_PCRE2_SOURCE_DIR="$pcre2" \
  -DZENTOK_UTF8PROC_SOURCE_DIR="$utf8proc" \
  -DZENTOK_GTEST_SOURCE_DIR=/usr/src/googletest \
  -DZENTOK_BUILD_TESTS=ON -DZENTOK_BUILD_BENCH=OFF
cmake --build "$build" -j"${ZENTOK_JOBS:-$(nproc)}" --target "${targets[@]}"

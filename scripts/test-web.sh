#!/usr/bin/env bash
# Builds the browser-only site (scripts/build-web.sh) and runs its tests in
# headless Chromium (tests/web/): the site served by a plain static file
# server on 127.0.0.2, its answers held against the native program's.
#
# ZENTOK_BIN: the native zentok to compare with (default: build/host/zentok,
# built there when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
if [ -z "${ZENTOK_BIN:-}" ]; then
  build=${ZENTOK_BUILD_DIR:-build}
  if [ ! -x "$build/host/zentok" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} >/dev/null
    cmake --build "$build" -j"$(nproc)" --target zentok
  fi
  export ZENTOK_BIN="$PWD/$build/host/zentok"
fi
exec node --test --test-concurrency=1 tests/web/

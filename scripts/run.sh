#!/usr/bin/env bash
# Installs what is missing, builds, and starts 砚舟: it opens the page in the
# default browser and ends by itself a few seconds after the page is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
# Passed every time, so that a build folder configured by the test command
# (or by this one) never carries the other's choice over.
scripts/build.sh -DZENTOK_BUILD_TESTS=OFF -DZENTOK_BUILD_BENCH=OFF
exec "${ZENTOK_BUILD_DIR:-build}/host/zentok" "$@"

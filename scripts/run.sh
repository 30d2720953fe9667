#!/usr/bin/env bash
# Installs what is missing, builds, and starts 砚舟: it opens the page in the
# default browser and ends by itself a few seconds after the page is closed.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh -DZENTOK_BUILD_TESTS=OFF -DZENTOK_BUILD_BENCH=OFF
exec "${ZENTOK_BUILD_DIR:-build}/host/zentok" "$@"

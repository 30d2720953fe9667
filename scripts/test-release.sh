#!/usr/bin/env bash
# Builds the release files (scripts/package.sh) and tests them as a user gets
# them: installs the .deb on this machine, runs it, removes it again
# (tests/packaging/release_files_test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/package.sh
version=$(sed -n 's/^project(zentok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
tests/packaging/release_files_test.sh "dist/zentok_${version}_$(dpkg --print-architecture).deb" \
  "dist/zentok-${version}-windows-x64.zip"

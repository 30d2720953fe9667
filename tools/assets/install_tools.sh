#!/usr/bin/env bash
# Installs the Debian packages the generators of this folder need, only those
# that are missing. The normal build and the tests need none of them: the
# generated files are committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/apt-install-missing.sh" \
  librsvg2-bin graphviz chromium fonts-noto-cjk fonts-noto-core \
  fonts-liberation fonts-dejavu-core poppler-utils python3 imagemagick

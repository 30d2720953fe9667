#!/usr/bin/env bash
# Installs what building, running and testing 砚舟 needs on Debian 12:
# Debian packages (only those missing) and the npm packages pinned in
# package-lock.json.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

packages=(
  build-essential cmake ninja-build pkg-config git
  libboost1.81-dev libboost-json1.81-dev libboost-url1.81-dev
  libpcre2-dev libcurl4-openssl-dev
  libgtest-dev googletest libbenchmark-dev
  python3 xdg-utils
  chromium fonts-noto-cjk
  clang libclang-rt-14-dev
  wrk
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js: any recent one will do; take Debian's only when there is none.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# The page's libraries and the browser-test driver, exactly as locked.
if ! npm ls --depth=0 >/dev/null 2>&1; then
  npm ci --no-audit --no-fund
fi

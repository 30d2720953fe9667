#!/usr/bin/env bash
# Builds the release files into dist/:
#   zentok-<version>-windows-x64.zip  zentok.exe, zentok-cli.exe and how to start them
#   zentok_<version>_amd64.deb        the Linux program, its desktop entry and icons (CPack)
# The Windows program is cross-built in build-windows/ (scripts/build-windows.sh),
# the Linux one in build/ (scripts/build.sh), installing what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
windows_build=${ZENTOK_WINDOWS_BUILD_DIR:-build-windows}
linux_build=${ZENTOK_BUILD_DIR:-build}
version=$(sed -n 's/^project(zentok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "package.sh: no version in CMakeLists.txt" >&2; exit 1; }
mkdir -p dist

echo "== Windows: zentok-$version-windows-x64.zip"
scripts/build-windows.sh
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
folder=$stage/zentok-$version
mkdir -p "$folder"
cp "$windows_build/host/zentok.exe" "$windows_build/host/zentok-cli.exe" "$folder/"
x86_64-w64-mingw32-strip "$folder/zentok.exe" "$folder/zentok-cli.exe"
# Notepad and every other Windows editor read CRLF lines.
sed -e "s/@VERSION@/$version/" -e 's/$/\r/' packaging/windows/README.txt >"$folder/README.txt"
rm -f "dist/zentok-$version-windows-x64.zip"
(cd "$stage" && cmake -E tar cf "$root/dist/zentok-$version-windows-x64.zip" --format=zip "zentok-$version")

echo "== Debian: zentok_${version}_amd64.deb"
scripts/install-deps.sh
scripts/apt-install-missing.sh dpkg-dev  # dpkg-shlibdeps finds the run-time Depends
scripts/build.sh
(cd "$linux_build" && cpack -G DEB -B "$root/dist" >/dev/null)
rm -rf dist/_CPack_Packages
ls -l dist/

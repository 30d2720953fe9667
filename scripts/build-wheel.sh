#!/usr/bin/env bash
# Builds the Python module's wheel into dist/:
#   zentok-<version>-cp3X-cp3X-linux_<arch>.whl
# for Debian's Python 3 (or the one in $ZENTOK_PYTHON), which
# `pip install dist/zentok-*.whl` installs where no compiler is. Only the
# module's target is built, in build/ (or $ZENTOK_BUILD_DIR); further
# arguments go to CMake.
#
# The libraries the module links that a fresh Debian system may lack
# (Boost.JSON, utf8proc) ship inside the wheel beside the module, which finds
# them there; the C library, the C++ runtime and PCRE2 are left to the
# system, where apt and grep need them too.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZENTOK_BUILD_DIR:-build}
python=${ZENTOK_PYTHON:-/usr/bin/python3}
version=$(sed -n 's/^project(zentok VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "build-wheel.sh: no version in CMakeLists.txt" >&2; exit 1; }

scripts/install-deps.sh run
scripts/apt-install-missing.sh python3-dev pybind11-dev
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" \
  -DZENTOK_BUILD_PYTHON=ON -DPython_EXECUTABLE="$python" "$@"
cmake --build "$build" -j"$(nproc)" --target zentok_python

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cmake --install "$build" --component python --prefix "$stage" --strip >/dev/null
module=$(echo "$stage"/zentok/_zentok*.so)
while read -r soname path; do
  case "$soname" in
    libc.so.* | libm.so.* | libstdc++.so.* | libgcc_s.so.* | libpcre2-8.so.* | ld-linux*) ;;
    *) cp -L "$path" "$stage/zentok/$soname" && strip --strip-unneeded "$stage/zentok/$soname" ;;
  esac
done < <(ldd "$module" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }')

wheel=$("$python" python/wheel.py "$stage" "$version" dist)
echo "== $wheel"
"$python" -m zipfile -l "$wheel"

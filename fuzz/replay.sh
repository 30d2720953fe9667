#!/usr/bin/env bash
# Replays a fuzz target's seeds (made afresh from the tests and data) and the
# inputs kept in fuzz/regressions/<target>/, each once, through the target:
# the CTest form of each fuzz target. The target is either its replay build
# or its libFuzzer program (the sanitizer tree), which runs the files it is
# given once each instead of fuzzing.
#
#   fuzz/replay.sh EXECUTABLE TARGET WORK_DIR
set -euo pipefail
exe=$1 target=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work/seeds"
python3 "$here/make_seeds.py" "$target" "$work" >/dev/null
folders=("$work/seeds")
[ -d "$here/regressions/$target" ] && folders+=("$here/regressions/$target")
# Files, never folders: a libFuzzer program given a folder fuzzes it.
mapfile -t inputs < <(find "${folders[@]}" -type f | sort)
log="$work/replay.log"
if "$exe" "${inputs[@]}" >"$log" 2>&1; then
  echo "replayed ${#inputs[@]} inputs"
else
  status=$?
  tail -200 "$log"
  exit $status
fi

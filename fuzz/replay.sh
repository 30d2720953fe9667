#!/usr/bin/env bash
# Replays a fuzz target's seeds (made afresh from the tests and data) and the
# inputs kept in fuzz/regressions/<target>/ through a replay build of the
# target: the CTest form of each fuzz target.
#
#   fuzz/replay.sh REPLAY_EXECUTABLE TARGET WORK_DIR
set -euo pipefail
exe=$1 target=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work/seeds"
python3 "$here/make_seeds.py" "$target" "$work" >/dev/null
inputs=("$work/seeds")
[ -d "$here/regressions/$target" ] && inputs+=("$here/regressions/$target")
"$exe" "${inputs[@]}" | tail -1

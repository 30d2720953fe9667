#!/usr/bin/env bash
# The Python module beside the command line on the same long list of names
# (bench/name_list.sh, 184,000 by default): CPU seconds (user + system) of
# `zentok translate < list > /dev/null`, of the same with --json (the records
# the module gives, with the stages' outputs), and of a Python process that
# imports the module, reads the list and hands it to translate_many, keeping
# every record, start-up included in all three. Prints each run, the medians
# as names a second, and how many times the command line's time the module
# takes.
#
#   bench/python_translate_many.sh build/host/zentok build/python [RUNS] [COUNT]
set -euo pipefail
zentok=$1
module_dir=$2
runs=${3:-5}
count=${4:-184000}
python=${ZENTOK_PYTHON:-/usr/bin/python3}
list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$(dirname "$0")/name_list.sh" "$count" >"$list"

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

TIMEFORMAT='%U %S'
cli=() json=() module=()
for _ in $(seq "$runs"); do
    t=$({ time "$zentok" translate <"$list" >/dev/null 2>/dev/null; } 2>&1)
    cli+=("$(awk '{printf "%.3f", $1 + $2}' <<<"$t")")
    t=$({ time "$zentok" translate --json <"$list" >/dev/null 2>/dev/null; } 2>&1)
    json+=("$(awk '{printf "%.3f", $1 + $2}' <<<"$t")")
    t=$({ time PYTHONPATH="$module_dir" "$python" -c '
import sys, zentok
with open(sys.argv[1], encoding="utf-8") as f:
    records = zentok.translate_many(f.read().splitlines())
assert len(records) == int(sys.argv[2])
' "$list" "$count"; } 2>&1)
    module+=("$(awk '{printf "%.3f", $1 + $2}' <<<"$t")")
    echo "run: zentok translate ${cli[-1]} s, with --json ${json[-1]} s, translate_many ${module[-1]} s"
done
awk -v n="$count" -v c="$(median "${cli[@]}")" -v j="$(median "${json[@]}")" -v m="$(median "${module[@]}")" 'BEGIN {
    printf "median: zentok translate        %.3f s CPU, %.0f names a second\n", c, n / c
    printf "median: zentok translate --json %.3f s CPU, %.0f names a second\n", j, n / j
    printf "median: translate_many          %.3f s CPU, %.0f names a second\n", m, n / m
    printf "translate_many takes %.2f times the command line'"'"'s time\n", m / c
}'

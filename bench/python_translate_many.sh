#!/usr/bin/env bash
# The Python module beside the command line on the same long list of names
# (bench/name_list.sh, 184,000 by default): CPU seconds (user + system) of
# `zentok translate < list > /dev/null`, of the same with --json (the records
# the module gives, with the stages' outputs), and of a Python process that
# imports the module, reads the list and hands it to translate_many: once
# keeping every record, as a notebook does, and once 10,000 names at a time,
# each part's records dropped before the next, as a pipeline that writes them
# out does. Start-up is included in all. Prints each run, the medians as names
# a second, and how many times the command line's time the module takes.
#
# Kept, 184,000 records are some 100 MB of Python objects: making that memory
# costs the module more than the instructions it runs.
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
cli=() json=() module=() streamed=()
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
    t=$({ time PYTHONPATH="$module_dir" "$python" -c '
import sys, zentok
with open(sys.argv[1], encoding="utf-8") as f:
    names = f.read().splitlines()
count = 0
for start in range(0, len(names), 10000):
    count += len(zentok.translate_many(names[start:start + 10000]))
assert count == int(sys.argv[2])
' "$list" "$count"; } 2>&1)
    streamed+=("$(awk '{printf "%.3f", $1 + $2}' <<<"$t")")
    echo "run: zentok translate ${cli[-1]} s, with --json ${json[-1]} s, translate_many ${module[-1]} s, by parts ${streamed[-1]} s"
done
awk -v n="$count" -v c="$(median "${cli[@]}")" -v j="$(median "${json[@]}")" -v m="$(median "${module[@]}")" \
    -v p="$(median "${streamed[@]}")" 'BEGIN {
    printf "median: zentok translate        %.3f s CPU, %.0f names a second\n", c, n / c
    printf "median: zentok translate --json %.3f s CPU, %.0f names a second\n", j, n / j
    printf "median: translate_many, kept    %.3f s CPU, %.0f names a second\n", m, n / m
    printf "median: translate_many, parts   %.3f s CPU, %.0f names a second\n", p, n / p
    printf "translate_many takes %.2f times the command line'"'"'s time (%.2f by parts)\n", m / c, p / c
}'

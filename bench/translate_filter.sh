#!/usr/bin/env bash
# Whole-process throughput of `zentok translate` as a filter: a long list of
# names (bench/name_list.sh, 184,000 by default) from a file to /dev/null,
# start-up included. Prints each run's CPU seconds (user + system) and the
# median run as names a second.
#
#   bench/translate_filter.sh build/host/zentok [RUNS] [COUNT]
set -euo pipefail
zentok=$1
runs=${2:-5}
count=${3:-184000}
list=$(mktemp)
trap 'rm -f "$list"' EXIT
"$(dirname "$0")/name_list.sh" "$count" >"$list"

TIMEFORMAT='%U %S'
seconds=()
for _ in $(seq "$runs"); do
    t=$({ time "$zentok" translate <"$list" >/dev/null 2>/dev/null; } 2>&1)
    seconds+=("$(awk '{printf "%.3f", $1 + $2}' <<<"$t")")
    echo "run: ${seconds[-1]} s"
done
median=$(printf '%s\n' "${seconds[@]}" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}')
awk -v n="$count" -v s="$median" 'BEGIN {printf "median: %.3f s CPU, %.0f names a second\n", s, n / s}'

#!/usr/bin/env bash
# Name rate of `zentok translate` beside ICU's rule-based transform
# `uconv -x es-zh` (Debian package icu-devtools) on the same list: the Latin
# names of bench/name_list.sh, lower-cased, as the transform expects. Both
# run on one core, taking turns, start-up included; prints each run's CPU
# seconds (user + system), the medians as names a second, and their ratio.
#
#   bench/uconv_ratio.sh [ZENTOK] [RUNS] [COUNT]   (defaults: build/host/zentok, 7, 184000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zentok=${1:-build/host/zentok}
runs=${2:-7}
count=${3:-184000}
command -v uconv >/dev/null || { echo "uconv_ratio.sh: needs uconv (apt-get install icu-devtools)" >&2; exit 2; }
command -v taskset >/dev/null || { echo "uconv_ratio.sh: needs taskset (util-linux)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Greek letters in UTF-8 start with 0xCE, 0xCF or 0xE1 0xBC..0xBF; the rest
# are Latin names. Asked for four times as many, grep stops by itself (see
# instructions.sh for why not `head`).
"$here/name_list.sh" $((count * 4)) >"$work/all"
LC_ALL=C grep -m "$count" -vE $'[\xCE\xCF]|\xE1[\xBC-\xBF]' "$work/all" | tr '[:upper:]' '[:lower:]' >"$work/latin"
names=$(wc -l <"$work/latin")

# CPU seconds of one run on core 0.
seconds() {
    local t
    TIMEFORMAT='%U %S'
    t=$({ time taskset -c 0 "$@" <"$work/latin" >/dev/null 2>/dev/null; } 2>&1)
    awk '{printf "%.3f", $1 + $2}' <<<"$t"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

ours=() theirs=()
for run in $(seq "$runs"); do
    ours+=("$(seconds "$zentok" translate)")
    theirs+=("$(seconds uconv -x es-zh)")
    echo "run $run: zentok ${ours[-1]} s, uconv ${theirs[-1]} s"
done
awk -v n="$names" -v a="$(median "${ours[@]}")" -v b="$(median "${theirs[@]}")" 'BEGIN {
    printf "%d lower-cased Latin names, medians of CPU seconds on one core\n", n
    printf "zentok translate: %.3f s, %.0f names a second\n", a, n / a
    printf "uconv -x es-zh:   %.3f s, %.0f names a second\n", b, n / b
    printf "zentok runs %.1f times the rate of uconv\n", b / a
}'

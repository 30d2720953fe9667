#!/usr/bin/env bash
# Instructions a name for `zentok translate`, Greek names and Latin names
# apart, counted by callgrind with start-up taken off: a figure that does not
# depend on the machine's load, so that a change can be compared with the
# one before it (docs/benchmarks.md has the baseline).
#
#   bench/instructions.sh [ZENTOK] [COUNT]     (defaults: build/host/zentok, 2000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zentok=${1:-build/host/zentok}
count=${2:-2000}
command -v valgrind >/dev/null || { echo "instructions.sh: needs valgrind (apt-get install valgrind)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Greek letters in UTF-8 start with 0xCE, 0xCF or 0xE1 0xBC..0xBF.
"$here/name_list.sh" $((count * 4)) >"$work/all"
# grep stops by itself after COUNT lines: a `head` that ends the pipe early
# would make grep die of SIGPIPE, which pipefail turns into a silent exit.
LC_ALL=C grep -m "$count" -E $'[\xCE\xCF]|\xE1[\xBC-\xBF]' "$work/all" >"$work/greek"
LC_ALL=C grep -m "$count" -vE $'[\xCE\xCF]|\xE1[\xBC-\xBF]' "$work/all" >"$work/latin"
: >"$work/none"

# Instructions of one whole run of `zentok translate` over a file.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$zentok" translate <"$1" >/dev/null 2>&1
  awk '/^summary:/ { print $2 }' "$work/out"
}

start=$(instructions "$work/none")
printf 'start-up and end, no name: %s instructions\n' "$start"
for kind in greek latin; do
  names=$(wc -l <"$work/$kind")
  total=$(instructions "$work/$kind")
  printf '%s names (%s): %s instructions a name\n' "$kind" "$names" $(((total - start) / names))
done

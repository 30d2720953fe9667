#!/usr/bin/env bash
# Rewrites the golden files from the program, after a deliberate change of the
# tables or notes: the records of the golden translations
# (tests/engine/golden/words.tsv) and the pinned explanations with their
# table lines (tests/engine/golden/explanations.tsv). Shows the differences
# first, then writes them when run with --yes or when "y" is typed at the
# prompt. Words, comments and @unreachable lines stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZENTOK_BUILD_DIR:-build}
write=no
[ "${1:-}" = "--yes" ] && write=yes

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target golden_update >/dev/null

fresh_words=$(mktemp)
fresh_explanations=$(mktemp)
trap 'rm -f "$fresh_words" "$fresh_explanations"' EXIT
"$build/tests/engine/golden_update" tests/engine/golden/words.tsv >"$fresh_words"
"$build/tests/engine/golden_update" --explanations tests/engine/golden/explanations.tsv >"$fresh_explanations"

changed=()
for pair in "tests/engine/golden/words.tsv:$fresh_words" "tests/engine/golden/explanations.tsv:$fresh_explanations"; do
    golden=${pair%%:*}
    fresh=${pair#*:}
    cmp -s "$golden" "$fresh" && continue
    diff -u --label "$golden (committed)" --label "$golden (from the program)" "$golden" "$fresh" || true
    echo "$(diff "$golden" "$fresh" | grep -c '^>') lines of $golden change."
    changed+=("$pair")
done
if [ ${#changed[@]} -eq 0 ]; then
    echo "The golden files already match the program."
    exit 0
fi

if [ "$write" = no ] && [ -t 0 ]; then
    read -r -p "Write them? [y/N] " answer
    [ "$answer" = y ] && write=yes
fi
if [ "$write" = yes ]; then
    for pair in "${changed[@]}"; do
        cp "${pair#*:}" "${pair%%:*}"
        echo "Written to ${pair%%:*}."
    done
    echo "Review the diff and commit it with the table change."
else
    echo "Nothing written (run with --yes to write)."
fi

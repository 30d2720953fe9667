#!/usr/bin/env bash
# Rewrites the records of the golden translations (tests/engine/golden/words.tsv)
# from the program, after a deliberate change of the tables or notes. Shows the
# differences first, then writes them when run with --yes or when "y" is
# typed at the prompt. Words, comments and @unreachable lines stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZENTOK_BUILD_DIR:-build}
golden=tests/engine/golden/words.tsv
write=no
[ "${1:-}" = "--yes" ] && write=yes

[ -f "$build/CMakeCache.txt" ] || cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target golden_update >/dev/null

fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
"$build/tests/engine/golden_update" "$golden" >"$fresh"

if cmp -s "$golden" "$fresh"; then
    echo "The golden records already match the program."
    exit 0
fi
diff -u --label "$golden (committed)" --label "$golden (from the program)" "$golden" "$fresh" || true
echo "$(diff "$golden" "$fresh" | grep -c '^>') golden lines change."

if [ "$write" = no ] && [ -t 0 ]; then
    read -r -p "Write them? [y/N] " answer
    [ "$answer" = y ] && write=yes
fi
if [ "$write" = yes ]; then
    cp "$fresh" "$golden"
    echo "Written to $golden: review the diff and commit it with the table change."
else
    echo "Nothing written (run with --yes to write)."
fi

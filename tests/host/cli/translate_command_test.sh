#!/usr/bin/env bash
# The command-line translator, run as a user runs it.
set -u
zentok=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
passes=0

check() {  # name, expected, actual
    if [ "$2" == "$3" ]; then
        passes=$((passes + 1))
    else
        failures=$((failures + 1))
        printf 'FAIL %s\n--- expected\n%s\n--- actual\n%s\n' "$1" "$2" "$3"
    fi
}

# Words as arguments: one stdout line each, notes and errors on stderr.
"$zentok" translate Archimedes Ῥέα Wilhelm >"$work/out" 2>"$work/err"
check "arguments: status" 0 $?
check "arguments: stdout" $'阿尔奇美得斯\n热阿\n\nend' "$(cat "$work/out"; echo end)"
check "arguments: stderr" $'Archimedes: 若为名人或名地，可使用旧译名“阿基米德”。\nWilhelm: 请检查拼写。' "$(cat "$work/err")"

# Standard input: CRLF line ends lose the CR only; nothing else is trimmed;
# output line i belongs to input line i, blank and refused lines included.
printf 'Roma\r\n\n Rom\nCaesar' | "$zentok" translate >"$work/out" 2>"$work/err"
check "stdin: status" 0 $?
check "stdin: stdout" $'若玛\n\n\n凯撒尔' "$(cat "$work/out")"
check "stdin: line count" 4 "$(wc -l <"$work/out")"
check "stdin: stderr" $'Roma: 若为名人或名地，可使用旧译名“罗马”。\n Rom: 请检查拼写。\nCaesar: 若为名人或名地，可使用旧译名“凯撒”。' "$(cat "$work/err")"

# JSON lines: the same record as the HTTP answer.
"$zentok" translate --json Rom 'a<b' 'x y' >"$work/out"
check "json: status" 0 $?
check "json: lines" \
'{"Word":"Rom","Translated":"若姆","Comment":null,"Debug":["Rom","rom","rom","rom","rom","若姆","若姆","若姆","若姆"],"Err":""}
{"Word":"a\u003cb","Translated":"阿\u003c卜","Comment":["请注意此词的“\u003c”（U+003C）未能转写，原样保留。"],"Debug":["a\u003cb","a\u003cb","a\u003cb","a\u003cb","a\u003cb","阿\u003c卜","阿\u003c卜","阿\u003c卜","阿\u003c卜"],"Err":""}
{"Word":"x y","Translated":"","Comment":null,"Debug":null,"Err":"请检查拼写。"}' "$(cat "$work/out")"

# --explain: one block per stage, headed by its number, title and table,
# naming each rule's table line, then the notes with theirs; a blank line
# after each word; nothing on stderr.
"$zentok" translate --explain Rom Caesar Wilhelm 罗念生 abc- >"$work/out" 2>"$work/err"
check "explain: status" 0 $?
check "explain: stderr" "" "$(cat "$work/err")"
check "explain: Rom" \
'Rom → 若姆
stage 1 重音统一 · accentSets (accent.txt): Rom
  no rule changed the text
stage 2 大小写统一 · lowerCaseSets (lower_case.txt): rom
  lower_case.txt:25  R → r    Rom ⇒ rom
stage 3 拉丁语拼写 · latinSets (latin.txt): rom
  no rule changed the text
stage 4 希腊字母转写 · greekSets (greek.txt): rom
  no rule changed the text
stage 5 鼻音同化 · nasalSets (nasal.txt): rom
  no rule changed the text
stage 6 音节转汉字 · syllableSets (syllable.txt): 若姆
  syllable.txt:95  ro → 若
  syllable.txt:156  m → 姆
stage 7 鼻音韵尾 · nasalMergeSets (nasal_merge.txt): 若姆
  no rule changed the text
stage 8 e–n 合并 · enContractSets (en_contract.txt): 若姆
  no rule changed the text
stage 9 介音与分音符 · glideSets (glide.txt): 若姆
  no rule changed the text' "$(sed -n '1,/^$/p' "$work/out")"
check "explain: five words, five blocks" 5 "$(grep -c '^$' "$work/out")"
grep -qx '  latin.txt:[0-9]*  ae → a1    caesar ⇒ ca1sar' "$work/out"; check "explain: a latin rule" 0 $?
grep -qx '  old_names.txt:[0-9]*  凯撒尔 ~ 凯撒' "$work/out"; check "explain: the old-names line" 0 $?
grep -qx 'screened: spellingChars holds "W" (U+0057); no stage runs' "$work/out"; check "explain: screening" 0 $?
grep -qx 'special input: .*' "$work/out"; check "explain: special input" 0 $?
grep -qx '  no key fits -: carried over' "$work/out"; check "explain: carried character" 0 $?
grep -qx 'note (untranslated): 请注意此词的“-”（U+002D）未能转写，原样保留。' "$work/out"
check "explain: the carried character named in a note" 0 $?

# --explain --json: one object per word, opening with the --json record.
"$zentok" translate --explain --json Rom 'x y' >"$work/out"
check "explain json: status" 0 $?
check "explain json: lines" 2 "$(wc -l <"$work/out")"
check "explain json: the translate record first" \
'{"Word":"x y","Translated":"","Comment":null,"Debug":null,"Err":"请检查拼写。","SpecialInput":null,"Screening":{"Set":"spellingChars","Character":" ","CodePoint":"U+0020","Message":"请检查拼写。"},"Stages":null,"StagesOmitted":false,"Notes":[]}' \
    "$(sed -n 2p "$work/out")"
record='{"Word":"Rom","Translated":"若姆","Comment":null,"Debug":["Rom","rom","rom","rom","rom","若姆","若姆","若姆","若姆"],"Err":"",'
[[ "$(head -1 "$work/out")" == "$record"* ]]; check "explain json: Rom opens as with --json" 0 $?
printf 'Roma\nCicero\n' | "$zentok" translate --explain >"$work/out"
check "explain: standard input" $'Roma → 若玛\nCicero → 奇刻若' "$(grep -v '^ \|^stage \|^note\|^$' "$work/out")"

# Options.
"$zentok" translate --help >"$work/out" 2>&1
check "help: status" 0 $?
grep -q '^usage: zentok translate' "$work/out"; check "help: usage" 0 $?
"$zentok" translate --bogus Roma >"$work/out" 2>"$work/err"
check "unknown option: status" 2 $?
check "unknown option: nothing translated" "" "$(cat "$work/out")"
grep -q 'usage: zentok translate' "$work/err"; check "unknown option: usage on stderr" 0 $?
check "double dash ends options" "-阿" "$("$zentok" translate -- -a 2>/dev/null)"

# A filter in a pipe: each answer arrives before the next line is written.
coproc ZT { "$zentok" translate 2>/dev/null; }
zt_pid=$ZT_PID
echo Roma >&"${ZT[1]}"
IFS= read -r -t 20 first <&"${ZT[0]}"
check "streaming: first answer before end of input" "若玛" "${first:-<none>}"
echo Cicero >&"${ZT[1]}"
IFS= read -r -t 20 second <&"${ZT[0]}"
check "streaming: second answer" "奇刻若" "${second:-<none>}"
exec {ZT[1]}>&-
wait "$zt_pid" 2>/dev/null

# Answers are written in blocks, yet where both streams lead to one place
# (a file here, a terminal for a person) each note still follows its answer.
printf 'Roma\nRom\nCaesar\n' | "$zentok" translate >"$work/both" 2>&1
check "one place: answers and notes in order" \
$'若玛\nRoma: 若为名人或名地，可使用旧译名“罗马”。\n若姆\n凯撒尔\nCaesar: 若为名人或名地，可使用旧译名“凯撒”。' \
"$(cat "$work/both")"
# Under Wine the console writes cursor escapes of its own into a terminal.
if command -v script >/dev/null && [ -z "${ZENTOK_CLI_TEST_NO_TERMINAL:-}" ]; then
    script -qc "$(printf '%q' "$zentok") translate Roma Rom" /dev/null | tr -d '\r' >"$work/tty"
    check "terminal: answers and notes in order" $'若玛\nRoma: 若为名人或名地，可使用旧译名“罗马”。\n若姆' "$(cat "$work/tty")"
fi

# The notes of a line typed into a pipe arrive before the next line is sent,
# after their answer.
coproc ZT { "$zentok" translate 2>&1; }
zt_pid=$ZT_PID
echo Roma >&"${ZT[1]}"
IFS= read -r -t 20 first <&"${ZT[0]}"
IFS= read -r -t 20 second <&"${ZT[0]}"
check "streaming with notes: answer, then its note" $'若玛\nRoma: 若为名人或名地，可使用旧译名“罗马”。' \
"${first:-<none>}"$'\n'"${second:-<none>}"
exec {ZT[1]}>&-
wait "$zt_pid" 2>/dev/null

# A long list piped through answers every line, line for line.
for i in $(seq 3000); do echo Roma; echo Cicero; done >"$work/long"
"$zentok" translate <"$work/long" >"$work/out" 2>"$work/err"
check "long list: status" 0 $?
check "long list: every line answered" "3000 3000" "$(grep -c '^若玛$' "$work/out") $(grep -c '^奇刻若$' "$work/out")"
check "long list: line count" 6000 "$(wc -l <"$work/out")"
check "long list: a note for each" 6000 "$(wc -l <"$work/err")"

# A reader that goes away ends the translator with status 1. Answers are
# written in blocks, so the list must be far longer than a pipe's buffer and a
# block together, or the translator may rightly finish before the reader goes.
yes Roma | head -n 200000 >"$work/longer"
"$zentok" translate <"$work/longer" 2>/dev/null | head -1 >/dev/null
check "closed output: status" 1 "${PIPESTATUS[0]}"

# Bytes that are not UTF-8 pass through; NUL-free binary noise never crashes it.
printf 'a\xffb\n' | "$zentok" translate >"$work/out" 2>/dev/null
check "invalid utf-8: passes through" "$(printf '阿\xff卜')" "$(cat "$work/out")"
head -c 200000 /dev/urandom | tr -d '\0' | "$zentok" translate >/dev/null 2>&1
check "random bytes: status" 0 $?

# The Linux program itself, not a stand-in that runs another build: checks of
# the system's own devices and of memory are for it alone.
linux_program() { [ "$(head -c 4 "$zentok")" == $'\x7fELF' ]; }

# Input that cannot be read is a failure, never an empty list.
"$zentok" translate <&- >"$work/out" 2>"$work/err"
check "closed input: status" 2 $?
grep -q '^zentok translate: cannot read standard input: ' "$work/err"; check "closed input: says so" 0 $?
if linux_program; then
    "$zentok" translate <"$work" >"$work/out" 2>"$work/err"
    check "a folder as input: status" 2 $?
    check "a folder as input: says so" "zentok translate: cannot read standard input: Is a directory" "$(cat "$work/err")"
fi

# Output that cannot be written is a failure on every path, and says what failed.
output_cases=("translate Chalcis" "translate --json Chalcis" "--version" "--help" "translate --help" "serve --help")
for args in "${output_cases[@]}"; do
    # shellcheck disable=SC2086
    "$zentok" $args >&- 2>"$work/err"
    check "closed output: $args: status" 1 $?
    grep -q '^zentok.*: cannot write standard output: ' "$work/err"; check "closed output: $args: says so" 0 $?
    if [ -w /dev/full ]; then
        # shellcheck disable=SC2086
        "$zentok" $args >/dev/full 2>"$work/err"
        check "full disk: $args: status" 1 $?
        grep -q '^zentok.*: cannot write standard output: No space left on device$' "$work/err"
        check "full disk: $args: says so" 0 $?
    fi
done

# A row of five million empty cells keeps only the two cells a row uses:
# within 200 MB of address space, where keeping them all took 270 MB. (Not
# for a sanitized program, whose shadow memory needs far more, nor for one
# run through a wrapper such as Wine's, whose own needs are not the program's.)
if head -c 4 "$zentok" | grep -q 'ELF' && ! grep -qa -e __asan_init -e __tsan_init "$zentok"; then
    { printf Roma; head -c 5000000 /dev/zero | tr '\0' ,; } >"$work/commas.csv"
    (ulimit -v 200000; "$zentok" translate --csv "$work/commas.csv" >/dev/null 2>"$work/err")
    check "csv: a row of five million cells: status" 0 $?
fi
# The limit counts names, not the header.
{ echo name; seq 100000; } >"$work/full.csv"
"$zentok" translate --csv "$work/full.csv" >/dev/null 2>"$work/err"
check "csv: as many names as the limit below a header" "100,000 names" "$(cat "$work/err")"
if [ -w /dev/full ]; then
    printf 'Roma\nCicero\n' | "$zentok" translate 2>"$work/err" >/dev/full
    check "full disk: a list: status" 1 $?
    check "full disk: a list: said once, last" "1 zentok translate: cannot write standard output: No space left on device" \
        "$(grep -c 'cannot write' "$work/err") $(tail -1 "$work/err")"
fi

# A line is read up to 64 KiB; a longer one is passed over as it streams in,
# and an empty line (null with --json) keeps the answers in line with the input.
{
    echo Roma
    head -c 65536 /dev/zero | tr '\0' a; echo
    head -c 65537 /dev/zero | tr '\0' a; echo
    echo Cicero
    head -c 1000000 /dev/zero | tr '\0' a
} >"$work/long-lines"
"$zentok" translate <"$work/long-lines" >"$work/out" 2>"$work/err"
check "long line: status" 0 $?
check "long line: line count" 5 "$(wc -l <"$work/out")"
check "long line: the longest line read is answered, refused as no name is that long" \
    1 "$(grep -c '^a*: 此词超过4096字节' "$work/err")"
check "long line: answers in line" $'若玛\n\n奇刻若\n\n.' "$(sed -n '1p;3,5p' "$work/out"; echo .)"
check "long line: notes" \
$'Roma: 若为名人或名地，可使用旧译名“罗马”。
zentok translate: line 3 is longer than 64 KiB and is not translated
Cicero: 若为名人或名地，可使用旧译名“西塞罗”。
zentok translate: line 5 is longer than 64 KiB and is not translated' "$(grep -v '^a' "$work/err")"
"$zentok" translate --json <"$work/long-lines" >"$work/out" 2>/dev/null
check "long line: null with --json" $'null\nnull' "$(sed -n '3p;5p' "$work/out")"

# Notes echo the word as typed, but no control character reaches the terminal.
printf 'Wa\033[2J\nWb\x7f\xc2\x9b\x9b\x01\n' | "$zentok" translate 2>"$work/err" >/dev/null
check "control characters: escaped in notes" \
    "$(printf '%s\n' 'Wa\x1b[2J: 请检查拼写。' 'Wb\x7f\x9b\x9b\x01: 请检查拼写。')" "$(cat "$work/err")"
"$zentok" translate $'--\033]0;x\a' 2>"$work/err" >/dev/null
check "control characters: escaped in an unknown option" 1 "$(grep -c '^zentok translate: unknown option --\\x1b\]0;x\\x07$' "$work/err")"

# A byte-order mark at the start of the input marks the encoding, even when it
# arrives in pieces; anywhere else it is text.
printf '\xef\xbb\xbfRoma\r\nCaesar\r\n' | "$zentok" translate >"$work/out" 2>"$work/err"
check "byte-order mark: skipped" $'若玛\n凯撒尔' "$(cat "$work/out")"
check "byte-order mark: the first name keeps its note" 1 "$(grep -c '^Roma: ' "$work/err")"
{ printf '\xef'; sleep 0.3; printf '\xbbRoma\n'; } | "$zentok" translate >"$work/out" 2>/dev/null
check "byte-order mark: half a mark is text" "$(printf '\xef\xbb若玛')" "$(cat "$work/out")"
{ printf '\xef\xbb'; sleep 0.3; printf '\xbfRoma\n\xef\xbb\xbfRoma\n'; } | "$zentok" translate >"$work/out" 2>"$work/err"
check "byte-order mark: in pieces, then later as text, which is refused" $'若玛\n\n.' "$(cat "$work/out"; echo .)"
check "byte-order mark: the refusal names the second line's word" 1 "$(grep -c $'^\xef\xbb\xbfRoma: ' "$work/err")"

# The usage names every option of translate.
"$zentok" --help >"$work/out"
grep -q -- '--explain' "$work/out"; check "help: names --explain" 0 $?

# --csv: an editor's index in, the page's export out. The shared cases
# (tests/name_index/cases.txt) hold what the page must make of each file too.
here=$(cd "$(dirname "$0")" && pwd)
cases=$(cd "$here/../../name_index" && pwd)
while IFS=$'\t' read -r file status said _; do
    case $file in ''|'#'*) continue ;; esac
    "$zentok" translate --csv "$cases/$file" >"$work/out" 2>"$work/err"
    check "csv: $file: status" "$status" $?
    if [ "$status" = 2 ]; then
        check "csv: $file: nothing written" "" "$(cat "$work/out")"
        check "csv: $file: says why" "zentok translate --csv: $cases/$file, $said" "$(cat "$work/err")"
    else
        cmp -s "$cases/${file%.*}.expected.csv" "$work/out"; check "csv: $file: the export" 0 $?
        check "csv: $file: summary" "$said" "$(cat "$work/err")"
    fi
done <"$cases/cases.txt"
"$zentok" translate --csv <"$cases/spreadsheet.csv" >"$work/out" 2>/dev/null
cmp -s "$cases/spreadsheet.expected.csv" "$work/out"; check "csv: a file from standard input" 0 $?
# A plain list (no header, no second column): today's four columns alone.
printf 'Roma\n\nRom\n' | "$zentok" translate --csv >"$work/out" 2>"$work/err"
check "csv: status 0 with no given forms" 0 $?
check "csv: a plain list" \
    "$(printf '\xef\xbb\xbf"原名","译名","错误","提示"\r\n"Roma","若玛","","若为名人或名地，可使用旧译名“罗马”。"\r\n"","","",""\r\n"Rom","若姆","",""\r\n.')" \
    "$(cat "$work/out"; echo .)"
check "csv: a plain list's summary" "2 names" "$(cat "$work/err")"
# TSV, a header in any case, a form that agrees, two files one after another.
printf 'NAME\tform\nRom\t若姆\n' >"$work/a.tsv"
printf 'Cicero,奇刻若\n' >"$work/b.csv"
"$zentok" translate --csv "$work/a.tsv" "$work/b.csv" >"$work/out" 2>"$work/err"
check "csv: status 0 when every form agrees" 0 $?
check "csv: TSV and CSV files" \
    "$(printf '\xef\xbb\xbf"原名","译名","错误","提示","所给译名","一致"\r\n"Rom","若姆","","","若姆","是"\r\n"Cicero","奇刻若","","若为名人或名地，可使用旧译名“西塞罗”。","奇刻若","是"\r\n.')" \
    "$(cat "$work/out"; echo .)"
# A list that cannot be read is status 2, with nothing on standard output.
seq 100001 >"$work/many.csv"
{ echo name; seq 100001; } >"$work/many-below-a-header.csv"
for bad in "many.csv:more than 100000 rows" "many-below-a-header.csv:more than 100000 rows" "missing.csv:cannot read "; do
    file=${bad%%:*} said=${bad#*:}
    "$zentok" translate --csv "$work/$file" >"$work/out" 2>"$work/err"
    check "csv: $file: status" 2 $?
    check "csv: $file: nothing written" "" "$(cat "$work/out")"
    grep -qF "$said" "$work/err"; check "csv: $file: says $said" 0 $?
done
if [ -w /dev/full ]; then
    "$zentok" translate --csv "$cases/spreadsheet.csv" >/dev/full 2>"$work/err"
    check "csv: full disk: status" 2 $?
    grep -q 'cannot write standard output: No space left on device' "$work/err"; check "csv: full disk: says so" 0 $?
fi

# libcurl and the thirty-odd libraries it pulls in would cost every start of
# the translator more than a short list takes: only the update check opens it.
# (The Linux program only: under Wine the loader would list Wine's libraries.)
if [ "$(head -c 4 "$zentok")" == $'\x7fELF' ]; then
    loaded=$(LD_DEBUG=files "$zentok" translate Roma 2>&1 >/dev/null | grep -o 'file=[^ ]*' | sort -u)
    check "libcurl: not loaded to translate" "" "$(grep libcurl <<<"$loaded")"
fi

# Names as an editor pastes them: each answer with its sign on stderr, the
# translation (or an empty line for a refusal, which the comparison drops)
# on stdout.
while IFS='|' read -r word translated notes; do
    "$zentok" translate -- "$word" >"$work/out" 2>"$work/err"
    check "pasted: $word" "$translated"$'\n'"$notes" "$(cat "$work/out")"$'\n'"$(cat "$work/err")"
done <<'ROWS'
Roma1||Roma1: 请删去数字：名字里没有数字，这可能是脚注编号。
Ｍａｒｃｕｓ|玛尔库斯|Ｍａｒｃｕｓ: 请注意此词的全角字母或连字已换成普通拉丁字母转写。
ﬁlius|菲利乌斯|ﬁlius: 请注意此词的全角字母或连字已换成普通拉丁字母转写。
ϝάναξ|ϝ阿纳克斯|ϝάναξ: 请注意此词的“ϝ”（U+03DD）未能转写，原样保留。
᾿Αθῆναι|阿忒奈|᾿Αθῆναι: 若为名人或名地，可使用旧译名“雅典”。
'Αθῆναι||'Αθῆναι: 请检查是否混淆了气符和引号。
Troia|特若雅|Troia: 若为名人或名地，可使用旧译名“特洛伊”。
ROWS
"$zentok" translate 'Caesar.' 'Marcus Tullius Cicero' >"$work/out" 2>"$work/err"
check "pasted: punctuation and several words" $'凯撒尔.\nCaesar.: 若为名人或名地，可使用旧译名“凯撒”。
Caesar.: 请注意此词的“.”（U+002E）未能转写，原样保留。
Marcus Tullius Cicero: 请检查拼写。
Marcus Tullius Cicero: 若为多个词组成的名字，可逐词转写为“玛尔库斯·图珥利乌斯·奇刻若”。
Marcus Tullius Cicero: 奇刻若：若为名人或名地，可使用旧译名“西塞罗”。' "$(cat "$work/out")"$'\n'"$(cat "$work/err")"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

# The module's records are the command line's: the same code writes both, so
# they agree member for member and, serialised, byte for byte.
import json

import zentok

# Refused words, notes of every kind, a special input, text left as it is.
UNUSUAL_WORDS = [
    "",
    "abc3",  # a digit
    "Марк",  # Cyrillic
    "X\u03af\u03bf\u03c2",  # a Latin X among Greek letters
    "\u0397\u03c1\u03cc\u03b4\u03bf\u03c4\u03bf\u03c2",  # no breathing
    "Caesar's",
    "\u03da",  # stigma
    "汉字",
    "罗念生",
    "marcus-tullius",
    "Marcus Tullius Cicero",
    "\u1f08\u03b8\u03b7\u0301\u03bd\u03b7",  # not in NFC
    "a<b>&c\u2028",  # what the program's JSON escapes
    "tab\there",
]


def serialised(record):
    """As the command line writes a record: compact, UTF-8 as it is."""
    return (json.dumps(record, ensure_ascii=False, separators=(",", ":")) + "\n").encode()


def command_line_records(run_zentok, words, *options):
    lines = run_zentok("translate", "--json", *options, stdin="".join(w + "\n" for w in words).encode())
    return lines.splitlines(keepends=True)


def test_translate_writes_the_command_lines_records_byte_for_byte(run_zentok, bench_names):
    expected = command_line_records(run_zentok, bench_names)
    assert len(expected) == len(bench_names)
    for name, line in zip(bench_names, expected):
        assert serialised(zentok.translate(name)) == line, name


def test_translate_many_with_trace_is_translate_word_by_word(run_zentok, bench_names):
    expected = command_line_records(run_zentok, bench_names)
    assert [serialised(r) for r in zentok.translate_many(bench_names, trace=True)] == expected


def test_translate_many_leaves_out_only_the_stages_outputs(run_zentok, bench_names):
    words = bench_names + UNUSUAL_WORDS
    expected = [json.loads(line) for line in command_line_records(run_zentok, words)]
    for record in expected:
        record["Debug"] = None
    got = zentok.translate_many(words)
    assert got == expected
    assert [list(r) for r in got] == [list(r) for r in expected]  # members in the same order


def test_unusual_words_give_the_command_lines_records(run_zentok):
    for word in UNUSUAL_WORDS:
        (line,) = command_line_records(run_zentok, [word])
        record = zentok.translate(word)
        assert record == json.loads(line), word
        assert list(record) == list(json.loads(line)), word


def test_errors_and_notes_are_values_in_the_record():
    cases = [
        # word, refused, a note holds
        ("abc3", True, None),
        ("Марк", True, None),
        ("X\u03af\u03bf\u03c2", False, "X"),
        ("Caesar", False, "凯撒"),
        ("罗念生", False, "罗懋德"),
    ]
    for word, refused, note_holds in cases:
        record = zentok.translate(word)
        assert bool(record["Err"]) == refused, word
        assert (record["Translated"] == "") == refused, word
        if note_holds is None:
            assert record["Comment"] is None, word
        else:
            assert any(note_holds in note for note in record["Comment"]), word


def test_bytes_in_utf8_are_the_same_word():
    for word in ["Caesar", "\u1f4d\u03bc\u03b7\u03c1\u03bf\u03c2", ""]:
        assert zentok.translate(word.encode()) == zentok.translate(word)
    assert zentok.translate_many([b"Caesar", "Caesar"])[0] == zentok.translate_many(["Caesar"])[0]


def test_the_version_is_the_programs(run_zentok):
    assert zentok.__version__ and f"v{zentok.__version__}" in run_zentok("--version").decode()

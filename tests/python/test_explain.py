# explain() is `zentok translate --explain --json`, explain_text() the same
# without --json.
import json

import zentok

from test_records import UNUSUAL_WORDS


def test_explain_is_the_command_lines_explanation(run_zentok, bench_names):
    words = bench_names + UNUSUAL_WORDS
    lines = run_zentok("translate", "--explain", "--json", stdin="".join(w + "\n" for w in words).encode())
    expected = [json.loads(line) for line in lines.splitlines()]
    assert len(expected) == len(words)
    for word, record in zip(words, expected):
        got = zentok.explain(word)
        assert got == record, word
        assert list(got) == list(record), word


def test_explain_text_is_the_command_lines_text(run_zentok):
    words = ["Caesar", "\u1f4d\u03bc\u03b7\u03c1\u03bf\u03c2", "abc3", "罗念生", "X\u03af\u03bf\u03c2"]
    text = run_zentok("translate", "--explain", *words).decode()
    assert "".join(zentok.explain_text(w) + "\n" for w in words) == text


def test_explanations_hold_the_stages_and_where_their_rules_are_written():
    e = zentok.explain("Caesar")
    assert e["Translated"] == zentok.translate("Caesar")["Translated"]
    assert [stage["Output"] for stage in e["Stages"]] == zentok.translate("Caesar")["Debug"]
    rules = [rule for stage in e["Stages"] for rule in stage["Rules"]]
    assert rules and all(isinstance(rule["Line"], int) and rule["File"].endswith(".txt") for rule in rules)
    assert [note["Reason"] for note in e["Notes"]] == ["old-name"]

    refused = zentok.explain("abc3")
    assert refused["Stages"] is None and refused["Screening"]["Character"] == "3"

    long = zentok.explain("Caesar" * 50)
    assert long["Stages"] is None and long["StagesOmitted"] is True

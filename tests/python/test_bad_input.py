# What is no word raises TypeError or ValueError that says what is wrong;
# nothing a caller hands in crashes the interpreter.
import json
import threading

import pytest

import zentok

LONGEST = zentok.LONGEST_WORD

BAD_WORDS = [
    # value, exception, the message says
    (None, TypeError, "must be str or bytes, not NoneType"),
    (3, TypeError, "not int"),
    (float("nan"), TypeError, "not float"),  # a missing cell of a pandas column
    (["Caesar"], TypeError, "not list"),
    (bytearray(b"Caesar"), TypeError, "not bytearray"),
    (b"Ca\xffsar", ValueError, "byte 0xFF at offset 2"),
    (b"\xc0\xaf", ValueError, "not UTF-8"),  # an overlong form
    (b"\xed\xa0\x80", ValueError, "not UTF-8"),  # a surrogate in UTF-8
    ("Ca\udcffsar", ValueError, "cannot be written as UTF-8"),  # a lone surrogate
    ("a" * (LONGEST + 1), ValueError, f"{LONGEST + 1} bytes long"),
    ("α" * (LONGEST // 2 + 1), ValueError, f"{LONGEST + 2} bytes long"),
    (b"a" * (LONGEST + 1), ValueError, "bytes long"),
]


@pytest.mark.parametrize("value, error, message", BAD_WORDS)
@pytest.mark.parametrize("call", [zentok.translate, zentok.explain, zentok.explain_text])
def test_a_bad_word_raises_a_clear_error(call, value, error, message):
    with pytest.raises(error, match="^word .*" + message.replace("(", r"\(")):
        call(value)


@pytest.mark.parametrize("value, error, message", BAD_WORDS)
def test_translate_many_names_the_bad_items_position(value, error, message):
    with pytest.raises(error, match=r"^words\[2\] "):
        zentok.translate_many(["Caesar", "Cicero", value, "Nero"])


def test_the_longest_word_is_translated_as_the_command_line_does(run_zentok):
    for word in ["a" * LONGEST, "Caesar" * (LONGEST // 6), "α" * (LONGEST // 2)]:
        assert len(word.encode()) <= LONGEST
        (line,) = run_zentok("translate", "--json", stdin=(word + "\n").encode()).splitlines()
        assert line != b"null"
        record = zentok.translate(word)
        assert record == json.loads(line)
        assert record == zentok.translate_many([word], trace=True)[0]
    # The explanation leaves out the stages of a long word the engine still
    # translates, and says why it refuses one past the engine's own bound.
    assert zentok.explain("a" * 1000)["StagesOmitted"] is True
    refused = zentok.explain("a" * LONGEST)
    assert refused["Err"] == zentok.translate("a" * LONGEST)["Err"] != ""


def test_translate_many_refuses_one_word_and_what_is_not_iterable():
    for value in ["Caesar", b"Caesar"]:
        with pytest.raises(TypeError, match="not one word"):
            zentok.translate_many(value)
    for value in [None, 3]:
        with pytest.raises(TypeError):
            zentok.translate_many(value)


def test_an_error_raised_by_the_iterable_comes_through():
    def names():
        yield "Caesar"
        raise RuntimeError("the source failed")

    with pytest.raises(RuntimeError, match="the source failed"):
        zentok.translate_many(names())


def test_words_come_from_any_iterable_in_order_across_batches():
    names = ["Caesar", "Cicero", "\u1f4d\u03bc\u03b7\u03c1\u03bf\u03c2", "abc3"]
    expected = [zentok.translate(n)["Translated"] for n in names]
    count = 10_007  # more than one batch, and not a whole number of them
    got = zentok.translate_many(names[i % len(names)] for i in range(count))
    assert [r["Translated"] for r in got] == [expected[i % len(names)] for i in range(count)]
    assert zentok.translate_many(iter([])) == []
    assert zentok.translate_many(("Caesar",)) == zentok.translate_many({"Caesar": 1}.keys())


def test_threads_get_the_same_answers():
    names = ["Caesar", "Cicero", "\u1f4d\u03bc\u03b7\u03c1\u03bf\u03c2", "Xίος"] * 2000
    expected = zentok.translate_many(names)
    results = [None] * 4

    def work(i):
        results[i] = zentok.translate_many(names)

    threads = [threading.Thread(target=work, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(r == expected for r in results)

#!/usr/bin/env python3
"""Builds a fuzz target's seed corpus and dictionary from the project's own
tests and data, so that fuzzing starts from inputs that already reach deep
into the code.

usage: make_seeds.py TARGET OUT_DIR
Writes OUT_DIR/seeds/ (one input per file) and OUT_DIR/target.dict.
"""
import hashlib
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# C++ string literals, including adjacent pieces ("\xe4" "a") and u8/raw-less forms.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def cpp_unescape(body):
    """The bytes of one C++ narrow string literal body (UTF-8 source)."""
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        n = body[i + 1]
        if n in "uU":
            width = 4 if n == "u" else 8
            out += chr(int(body[i + 2 : i + 2 + width], 16)).encode("utf-8", "surrogatepass")
            i += 2 + width
        elif n == "x":
            m = re.match(r"[0-9a-fA-F]+", body[i + 2 :])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
        elif n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1 :])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out += {"n": b"\n", "t": b"\t", "r": b"\r", "0": b"\0", "\\": b"\\", '"': b'"', "'": b"'"}.get(n, n.encode())
            i += 2
    return bytes(out)


def literals(paths):
    for path in paths:
        for line in path.read_text(encoding="utf-8").splitlines():
            if line.lstrip().startswith("#include"):
                continue
            for m in LITERAL.finditer(line):
                yield cpp_unescape(m.group(1))


def table_lines():
    """Every rule of the built-in tables as (left, right)."""
    for path in sorted((ROOT / "engine" / "tables").glob("*.txt")):
        for line in path.read_text(encoding="utf-8").splitlines():
            if "//" in line or line.startswith("=== "):
                continue
            for sep in ("\t→\t", "\t~\t"):
                if sep in line:
                    left, right = line.split(sep, 1)
                    yield left.replace("\t", ""), right.replace("\t", "")


def words():
    seeds = set(literals(sorted((ROOT / "tests" / "engine").glob("*.cpp"))))
    seeds.update(l.encode() for l in (ROOT / "bench" / "names.txt").read_text(encoding="utf-8").splitlines())
    return seeds


def word_tokens():
    tokens = set()
    for left, right in table_lines():
        # The literal a pattern matches, without its anchors and look-aheads.
        literal = re.sub(r"^(\^|\(\?!\^\))|\(\?!.*\)$", "", left)
        tokens.update({literal.encode(), right.encode()})
    return tokens


def dict_entry(token):
    return '"' + "".join(chr(b) if 0x20 <= b < 0x7F and b not in (0x22, 0x5C) else "\\x%02X" % b for b in token) + '"'


TARGETS = {
    "translate_fuzz": (words, word_tokens),
    "stages_fuzz": (words, word_tokens),
}


def main():
    target, out = sys.argv[1], pathlib.Path(sys.argv[2])
    make_seeds, make_tokens = TARGETS[target]
    seed_dir = out / "seeds"
    seed_dir.mkdir(parents=True, exist_ok=True)
    for seed in make_seeds():
        (seed_dir / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
    tokens = sorted(t for t in make_tokens() if 0 < len(t) <= 64)
    (out / "target.dict").write_text("".join(dict_entry(t) + "\n" for t in tokens))
    print(f"{target}: {len(list(seed_dir.iterdir()))} seeds, {len(tokens)} dictionary entries")


if __name__ == "__main__":
    main()

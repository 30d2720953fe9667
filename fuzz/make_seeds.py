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


def http_request(method, target, headers=(), body=b""):
    head = f"{method} {target} HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n".encode()
    for h in headers:
        head += h.encode() + b"\r\n"
    if body or method == "POST":
        head += b"Content-Length: %d\r\n" % len(body)
    return head + b"\r\n" + body


def json_string(word):
    return b'"' + word.replace(b"\\", b"\\\\").replace(b'"', b'\\"') + b'"'


def translate_requests():
    seeds = set()
    all_words = sorted(words())
    for i, word in enumerate(all_words[::4]):
        body = b'{"Word":' + json_string(word) + b"}"
        seeds.add(body)
        target = "/translate?pretty" if i % 5 == 0 else "/translate"
        seeds.add(http_request("POST", target, ["Content-Type: application/json"], body))
    # Forms the body reader must take or leave, from the API's own tests.
    host_tests = (p for p in (ROOT / "tests" / "host").rglob("*.cpp") if "files" not in p.relative_to(ROOT).parts)
    for literal in literals(sorted(host_tests)):
        if literal.startswith(b"{") or literal.startswith(b"["):
            seeds.add(literal)
            seeds.add(http_request("POST", "/translate", ["Content-Type: application/json; charset=utf-8"], literal))
    seeds.add(http_request("POST", "/translate", ["Content-Type: text/plain"], b'{"Word":"Roma"}'))
    # A client that waits to be told to go on, and one that sends its next request at once.
    seeds.add(http_request("POST", "/translate", ["Content-Type: application/json", "Expect: 100-continue"],
                           b'{"Word":"Roma"}'))
    seeds.add(http_request("POST", "/translate", ["Content-Type: application/json"], b'{"Word":"Roma"}') +
              http_request("POST", "/translate?pretty", ["Content-Type: application/json"], b'{"Word":"Athenae"}'))
    seeds.add(b'POST /translate HTTP/1.1\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n'
              b'5\r\n{"wor\r\na\r\nd":"Roma"}\r\n0\r\n\r\n')
    seeds.update(oversized_requests("/translate"))
    return seeds


def oversized_requests(target):
    """Requests at and past the server's bounds (64 KiB and more): long field
    values and names, long targets, long chunk lines and trailers, large bodies."""
    json = ["Content-Type: application/json"]
    chunked = json + ["Transfer-Encoding: chunked"]
    word = b'{"Word":"' + b"x" * 60_000 + b'"}'
    return {
        http_request("POST", target, json + ["X-Long: " + "a" * 70_000], b'{"Word":"Roma"}'),
        http_request("POST", target, json + ["N" * 70_000 + ": 1"], b'{"Word":"Roma"}'),
        http_request("POST", target + "?" + "q" * 70_000, json, b'{"Word":"Roma"}'),
        http_request("POST", target + "?" + "q" * 8_000, json, b'{"Word":"Roma"}'),
        # A target past its bound, then a field that cannot be read: the target's refusal.
        http_request("POST", target + "?" + "q" * 9_000, json + ["Not a field"], b'{"Word":"Roma"}'),
        http_request("POST", target, json, word),
        http_request("POST", target, json, word + b"x" * 10_000),
        http_request("POST", target, chunked) + b"1;" + b"e" * 70_000 + b"\r\n{\r\n0\r\n\r\n",
        http_request("POST", target, chunked) + b"2\r\n{}\r\n0\r\n" + b"X-T: 0123456789\r\n" * 5_000 + b"\r\n",
        http_request("POST", target, ["Transfer-Encoding: chunked, identity"]) + b"GET / HTTP/1.1\r\n\r\n",
    }


def http_tokens():
    return {t.encode() for t in [
        "\r\n", "\r\n\r\n", "HTTP/1.1", "HTTP/1.0", "GET ", "POST ", "HEAD ", "Host: ", "Content-Length: ",
        "Content-Type: ", "application/json", "text/plain", "Transfer-Encoding: chunked", "Connection: close",
        "Connection: keep-alive", "Expect: 100-continue", "?pretty", "/translate", '"Word"', '"word"', '{"Word":"',
        '"}', "\\u0000", "\\ud800", "\\u003c", "null", "true", "[", "]", "{", "}", ":", ",",
    ]}


def static_paths():
    seeds = set()
    web = ROOT / "web"
    for path in sorted(web.rglob("*")):
        seeds.add(("/" + path.relative_to(web).as_posix() + ("/" if path.is_dir() else "")).encode())
    for literal in literals(sorted((ROOT / "tests" / "host" / "files").glob("*.cpp"))):
        if literal.startswith(b"/") and b"\n" not in literal:
            seeds.add(literal)
    for literal in literals([ROOT / "tests" / "host" / "files" / "byte_ranges_test.cpp"]):
        if literal.startswith(b"bytes") or literal.startswith(b"items"):
            seeds.add(b"/logo.png\n" + literal)
            seeds.add(b"/3rd/vue/vue.global.js\n" + literal)
    seeds.add("/references/转写表.pdf".encode())
    seeds.add(b"/references/%E8%BD%AC%E5%86%99%E8%A1%A8.pdf\nbytes=0-99,-10")
    # Long targets near the server's bound, whose redirects carry the query.
    seeds.add(b"/3rd?" + b"q" * 8_000)
    seeds.add(b"/references/index.html?" + b"q" * 8_000)
    seeds.add(b"/3rd/vue/vue.global.js\nbytes=" + b",".join([b"-1"] * 4_000))
    return seeds


def path_tokens():
    return {t.encode() for t in ["/", "//", "..", "/../", "./", "%2e", "%2E%2e", "%2f", "%5c", "\\", "?", "#", "%",
                                 "%00", "index.html", "/3rd/", "references/", "http://", "bytes=", "-", ",", "\n"]}


def ws_frame(opcode, payload, fin=True, rsv1=False):
    mask = b"\x37\xfa\x21\x3d"
    head = bytes([(0x80 if fin else 0) | (0x40 if rsv1 else 0) | opcode])
    n = len(payload)
    head += bytes([0x80 | n]) if n < 126 else bytes([0x80 | 126]) + n.to_bytes(2, "big")
    return head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload))


def handshakes():
    import zlib
    key = "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ=="
    base = ["Upgrade: websocket", "Connection: Upgrade", "Sec-WebSocket-Version: 13", key]
    deflated = zlib.compressobj(wbits=-15)
    ok_deflated = deflated.compress(b"OK") + deflated.flush(zlib.Z_SYNC_FLUSH)
    frames = [b"", ws_frame(1, b"OK"), ws_frame(1, b"OK") * 3 + ws_frame(8, b"\x03\xe8"), ws_frame(9, b"ping"),
              ws_frame(1, b"O", fin=False) + ws_frame(0, b"K"), ws_frame(1, ok_deflated[:-4], rsv1=True)]
    variants = [
        base, base + ["Origin: http://127.0.0.1:8080"], base + ["Origin: http://evil.example"],
        base + ["Sec-WebSocket-Extensions: permessage-deflate; client_max_window_bits"],
        base + ["Sec-WebSocket-Extensions: permessage-deflate; client_no_context_takeover; server_no_context_takeover"],
        ["Upgrade: websocket", "Connection: keep-alive, Upgrade", "Sec-WebSocket-Version: 8, 13", key],
        ["Connection: Upgrade", "Sec-WebSocket-Version: 13", key], base[:3] + ["Sec-WebSocket-Key: short"],
    ]
    seeds = set()
    for v in variants:
        for f in frames:
            seeds.add(http_request("GET", "/feeddog", v) + f)
    seeds.update(oversized_requests("/feeddog"))
    seeds.add(http_request("GET", "/feeddog", base + ["Origin: http://" + "o" * 70_000]))
    return seeds


def ws_tokens():
    return {t.encode() for t in [
        "Upgrade: websocket", "Connection: Upgrade", "Sec-WebSocket-Version: 13", "Sec-WebSocket-Key: ", "==",
        "Origin: http://", "Sec-WebSocket-Extensions: ", "permessage-deflate", "client_max_window_bits",
        "server_max_window_bits=", "client_no_context_takeover", "server_no_context_takeover", "\r\n", "Host: ",
        "\x81\x82", "\x88\x82", "\x89\x80", "\xc1", "\x00\x00\xff\xff",
    ]}


TARGETS = {
    "translate_fuzz": (words, word_tokens),
    "stages_fuzz": (words, word_tokens),
    "translate_request_fuzz": (translate_requests, lambda: http_tokens() | word_tokens()),
    "static_path_fuzz": (static_paths, path_tokens),
    "websocket_handshake_fuzz": (handshakes, ws_tokens),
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

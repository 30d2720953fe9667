#!/usr/bin/env python3
"""The real Windows program under Wine, checked from Linux over loopback.

zentok.exe is started as a user starts it (no arguments). Under Wine its
browser launch (rundll32 url.dll,FileProtocolHandler) reaches the Linux
`xdg-open` found on PATH: a stand-in there writes down the address it gets.
The test then opens the page's websocket, fetches the page, /version and
/translate for every name of the benchmark list, and compares every answer
byte for byte with the Linux program's (`zentok serve`). Last, it closes the
websocket and expects zentok.exe to end by itself with status 0 a few
seconds later.

Usage: desktop_under_wine.py WINE ZENTOK_EXE LINUX_ZENTOK NAMES_FILE
"""

import base64
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import time

WAIT_FOR_BROWSER = 60   # seconds; Wine's first start of a process is slow
WATCHDOG_GRACE = 3      # seconds after the last page leaves
WATCHDOG_TICK = 2


def fail(message):
    print("FAIL " + message, file=sys.stderr)
    sys.exit(1)


def http(address, method, path, body=b""):
    """One request on a fresh connection; returns (status line and headers, body)."""
    host, port = address
    with socket.create_connection((host, port), timeout=30) as s:
        head = (f"{method} {path} HTTP/1.1\r\nHost: {host}:{port}\r\nConnection: close\r\n"
                f"Content-Type: application/json\r\nContent-Length: {len(body)}\r\n\r\n")
        s.sendall(head.encode() + body)
        data = b""
        while chunk := s.recv(65536):
            data += chunk
    header, _, payload = data.partition(b"\r\n\r\n")
    lines = header.split(b"\r\n")
    # The Date header differs between two answers of the same server.
    kept = [lines[0]] + sorted(l for l in lines[1:] if not l.lower().startswith(b"date:"))
    return b"\r\n".join(kept), payload


def open_websocket(address):
    host, port = address
    s = socket.create_connection((host, port), timeout=30)
    key = base64.b64encode(os.urandom(16)).decode()
    s.sendall((f"GET /feeddog HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
               f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\nSec-WebSocket-Version: 13\r\n"
               f"Origin: http://{host}:{port}\r\n\r\n").encode())
    answer = b""
    while b"\r\n\r\n" not in answer:
        chunk = s.recv(4096)
        if not chunk:
            fail("websocket: connection closed during the handshake")
        answer += chunk
    if not answer.startswith(b"HTTP/1.1 101"):
        fail("websocket handshake answered " + answer.split(b"\r\n")[0].decode())
    return s


def send_frame(s, opcode, payload):
    mask = os.urandom(4)
    masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
    s.sendall(bytes([0x80 | opcode, 0x80 | len(payload)]) + mask + masked)


def close_websocket(s):
    send_frame(s, 0x8, (1000).to_bytes(2, "big"))
    s.settimeout(10)
    try:
        while s.recv(4096):
            pass
    except OSError:
        pass
    s.close()


def linux_server(zentok):
    process = subprocess.Popen([zentok, "serve", "--port", "0"], stdout=subprocess.PIPE, text=True)
    url = process.stdout.readline().strip()
    if not url.startswith("http://127.0.0.1:"):
        fail("zentok serve printed " + repr(url))
    return process, ("127.0.0.1", int(url.rsplit(":", 1)[1]))


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    wine, exe, linux_zentok, names_file = sys.argv[1:]
    names = open(names_file, encoding="utf-8").read().splitlines()

    with tempfile.TemporaryDirectory() as work:
        opened = os.path.join(work, "opened")
        opener = os.path.join(work, "bin", "xdg-open")
        os.mkdir(os.path.dirname(opener))
        with open(opener, "w") as f:
            f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
        os.chmod(opener, 0o755)
        env = dict(os.environ, PATH=os.path.dirname(opener) + os.pathsep + os.environ["PATH"])

        reference, reference_address = linux_server(linux_zentok)
        program = subprocess.Popen([wine, exe], env=env, stdin=subprocess.DEVNULL)
        try:
            deadline = time.monotonic() + WAIT_FOR_BROWSER
            while not os.path.exists(opened) or not open(opened).read().endswith("\n"):
                if program.poll() is not None:
                    fail(f"zentok.exe ended with status {program.returncode} before opening the browser")
                if time.monotonic() > deadline:
                    fail("the browser was not opened")
                time.sleep(0.1)
            urls = open(opened).read().splitlines()
            # The program asks for "http://127.0.0.1:PORT"; Wine's URL handling
            # adds the root's slash on its way to xdg-open.
            if len(urls) != 1 or not re.fullmatch(r"http://127\.0\.0\.1:[0-9]+/?", urls[0]):
                fail(f"the browser was opened on {urls!r}")
            address = ("127.0.0.1", int(urls[0].rstrip("/").rsplit(":", 1)[1]))
            print("zentok.exe opened the browser on " + urls[0])

            page = open_websocket(address)
            checks = [("GET", "/", b""), ("GET", "/favicon.ico", b""), ("GET", "/references/", b""),
                      ("POST", "/version", b""), ("GET", "/nothing-here", b"")]
            checks += [("POST", "/translate", json.dumps({"Word": n}, ensure_ascii=False).encode())
                       for n in names]
            for method, path, body in checks:
                got = http(address, method, path, body)
                want = http(reference_address, method, path, body)
                if got != want:
                    fail(f"{method} {path} {body[:60]!r}:\n  windows: {got!r:.300}\n  linux:   {want!r:.300}")
            print(f"{len(checks)} answers equal to the Linux program's")

            close_websocket(page)
            closed = time.monotonic()
            try:
                status = program.wait(timeout=WATCHDOG_GRACE + WATCHDOG_TICK + 10)
            except subprocess.TimeoutExpired:
                fail("zentok.exe did not end after its page had gone")
            took = time.monotonic() - closed
            if status != 0:
                fail(f"zentok.exe ended with status {status}")
            if took < WATCHDOG_GRACE:
                fail(f"zentok.exe ended {took:.1f} s after the page had gone, within the grace")
            print(f"zentok.exe ended with status 0, {took:.1f} s after its page had gone")
        finally:
            if program.poll() is None:
                program.kill()
            reference.terminate()
            reference.wait()


if __name__ == "__main__":
    main()

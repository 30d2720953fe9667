# The module under test is the one the build made (PYTHONPATH=<build>/python),
# checked against the program of the same build (ZENTOK_BIN).
import os
import pathlib
import subprocess

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BENCH_NAMES = ROOT / "bench" / "names.txt"


@pytest.fixture(scope="session")
def zentok_bin():
    path = os.environ.get("ZENTOK_BIN", str(ROOT / "build" / "host" / "zentok"))
    if not os.access(path, os.X_OK):
        pytest.fail(f"no zentok program at {path}: build it, or set ZENTOK_BIN")
    return path


@pytest.fixture(scope="session")
def run_zentok(zentok_bin):
    """The program's standard output for these arguments and input, as bytes."""

    def run(*args, stdin=b""):
        return subprocess.run([zentok_bin, *args], input=stdin, capture_output=True, check=True).stdout

    return run


@pytest.fixture(scope="session")
def bench_names():
    return BENCH_NAMES.read_text(encoding="utf-8").splitlines()

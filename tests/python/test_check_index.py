# check_index() reads and checks a name index by the library the command line
# uses: on the shared index files, the same export, summary and refusals.
import csv
import io
import pathlib
import subprocess

import pytest

import zentok

from conftest import ROOT

INDEX_FILES = ROOT / "tests" / "name_index"


def cases():
    for line in (INDEX_FILES / "cases.txt").read_text(encoding="utf-8").splitlines():
        if line and not line.startswith("#"):
            name, status, command, _page = line.split("\t")
            yield pytest.param(name, int(status), command, id=name)


@pytest.mark.parametrize("name, status, command", cases())
def test_an_index_file_is_checked_as_the_command_line_checks_it(zentok_bin, name, status, command):
    path = INDEX_FILES / name
    if status == 2:
        with pytest.raises(zentok.IndexUnreadable) as refused:
            zentok.check_index(path)
        assert refused.value.code in str(refused.value)
        with pytest.raises(zentok.IndexUnreadable):
            zentok.check_index(path.read_bytes())
        return
    checked = zentok.check_index(path)
    assert checked == zentok.check_index(path.read_bytes()) == zentok.check_index(str(path))
    assert checked["Export"] == (INDEX_FILES / f"{pathlib.Path(name).stem}.expected.csv").read_bytes()
    assert checked["Export"] == run_zentok_csv(zentok_bin, path)
    assert checked["Summary"] == command
    assert (checked["Differing"] > 0) == (status == 1)


def run_zentok_csv(zentok_bin, path):
    return subprocess.run([zentok_bin, "translate", "--csv", str(path)], capture_output=True).stdout


@pytest.mark.parametrize("name", ["spreadsheet.csv", "plain-list.txt", "advised-ending.csv", "first-row-alone.csv"])
def test_the_rows_say_what_the_export_says(name):
    checked = zentok.check_index(INDEX_FILES / name)
    exported = list(csv.reader(io.StringIO(checked["Export"].decode("utf-8-sig"), newline="")))
    header, lines = exported[0], exported[1:]
    assert len(lines) == len(checked["Rows"])
    for row, line in zip(checked["Rows"], lines):
        cells = dict(zip(header, line))
        record = zentok.translate_many([row["Word"]])[0]
        assert {k: row[k] for k in record} == record
        # A cell a spreadsheet would take for a formula is opened with an apostrophe.
        assert cells["原名"] in (row["Word"], "'" + row["Word"])
        assert cells["译名"] in (row["Translated"], "'" + row["Translated"])
        if checked["HasGivenForms"]:
            assert cells["一致"] == {True: "是", False: "否", None: ""}[row["Agrees"]]
            assert row["Agrees"] == (None if row["Check"] == "" else row["Check"] in ("same", "advised"))
        else:
            assert row["Given"] is None and row["Agrees"] is None
    counted = [r for r in checked["Rows"] if r["Agrees"] is not None]
    assert checked["Checked"] == len(counted)
    assert checked["Differing"] == sum(1 for r in counted if not r["Agrees"])


def test_what_is_no_index_raises_a_clear_error(tmp_path):
    with pytest.raises(TypeError, match="path or bytes, not NoneType"):
        zentok.check_index(None)
    with pytest.raises(TypeError, match="not int"):
        zentok.check_index(3)
    with pytest.raises(FileNotFoundError):
        zentok.check_index(tmp_path / "missing.csv")
    with pytest.raises(IsADirectoryError):
        zentok.check_index(tmp_path)
    big = tmp_path / "big.txt"
    big.write_bytes(b"Caesar\n" * (zentok._zentok.INDEX_BYTE_LIMIT // 7 + 1))
    with pytest.raises(zentok.IndexUnreadable, match="too-large"):
        zentok.check_index(big)
    with pytest.raises(zentok.IndexUnreadable) as not_utf8:
        zentok.check_index(b"Roma\n\xff\xfe\xfd")
    assert (not_utf8.value.code, not_utf8.value.byte) == ("not-utf8", 6)

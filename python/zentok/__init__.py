# The package around the compiled module: its text, types (__init__.pyi) and
# names are the module's own, but for reading a name index's file, which is
# Python's to open.
import os

from . import _zentok
from ._zentok import LONGEST_WORD, __version__, explain, explain_text, translate, translate_many

__doc__ = _zentok.__doc__

__all__ = [
    "LONGEST_WORD",
    "IndexUnreadable",
    "__version__",
    "check_index",
    "explain",
    "explain_text",
    "translate",
    "translate_many",
]


class IndexUnreadable(ValueError):
    """A name index that cannot be read, as `zentok translate --csv` refuses it.

    code: "too-large", "not-text", "not-utf8", "not-utf16", "open-quote",
          "too-many-rows", "long-cell" or "no-names"
    row:  for open-quote and long-cell, the row, counted from 1 with the header
    byte: for not-utf8 and not-utf16, the first bad byte, counted from 1
    """

    def __init__(self, code, row, byte):
        where = f", row {row}" if row else f", byte {byte}" if byte else ""
        super().__init__(f"the name index cannot be read: {code}{where}")
        self.code, self.row, self.byte = code, row, byte


def check_index(source):
    """Checks an editor's name index as `zentok translate --csv` does.

    source: the file's path (str or os.PathLike), or its contents as bytes.
    A CSV or TSV file, or one name a line, in UTF-8 (or UTF-16 with a
    byte-order mark): names in the first column, the forms already chosen in
    the second, if any; a first row 原名 or name is a header.

    Returns a dict:
      "Rows"           one record a row, as translate() gives it, with
                       "Given" (the chosen form; None when the file has no
                       second column), "Check" ("same", "advised",
                       "old-name", "differs", "refused", or "" when there is
                       nothing to check) and "Agrees" (True, False or None)
      "HasGivenForms"  whether the file has a second column
      "Names", "Checked", "Differing"  the counts
      "Summary"        as the command line writes it, "3 names, 2 checked,
                       1 differs from the given forms"
      "Export"         the page's export of the index, CSV bytes

    Raises IndexUnreadable (a ValueError) for a file that cannot be read,
    OSError for a path that cannot be opened, TypeError for anything else.
    """
    if isinstance(source, (bytes, bytearray, memoryview)):
        data = bytes(source)
    elif isinstance(source, (str, os.PathLike)):
        with open(source, "rb") as f:
            # One byte past the bound is enough to be refused as too large.
            data = f.read(_zentok.INDEX_BYTE_LIMIT + 1)
    else:
        raise TypeError(f"check_index takes a path or bytes, not {type(source).__name__}")
    answer = _zentok._check_index(data)
    if "Problem" in answer:
        raise IndexUnreadable(answer["Problem"], answer["Row"], answer["Byte"])
    return answer

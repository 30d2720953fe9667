# The module's types. Records are plain dicts, keyed as in the JSON the
# command line writes, so that pandas, json.dumps and the page agree on them.
import os
from typing import Iterable, Literal, TypedDict

__version__: str
LONGEST_WORD: int

Word = str | bytes

class Record(TypedDict):
    Word: str
    Translated: str
    Comment: list[str] | None
    Debug: list[str] | None
    Err: str

class TableLine(TypedDict):
    File: str | None
    Line: int | None
    Left: str
    Right: str

class RuleApplied(TableLine):
    Before: str
    After: str

class Stage(TypedDict):
    Stage: int
    Title: str
    Name: str
    File: str
    Input: str
    Output: str
    Rules: list[RuleApplied]
    Keys: list[TableLine]

class SpecialInput(TypedDict):
    Phrase: str
    Note: str

class Screening(TypedDict):
    Set: str
    Character: str
    CodePoint: str
    Message: str

class Note(TypedDict):
    Reason: Literal["greek-name", "mixed-scripts", "missing-breathing", "final-syllable", "old-name"]
    Text: str
    File: str | None
    Line: int | None
    Left: str | None
    Right: str | None

class Explanation(Record):
    SpecialInput: SpecialInput | None
    Screening: Screening | None
    Stages: list[Stage] | None
    StagesOmitted: bool
    Notes: list[Note]

class IndexRow(Record):
    Given: str | None
    Check: Literal["same", "advised", "old-name", "differs", "refused", ""]
    Agrees: bool | None

class IndexCheck(TypedDict):
    Rows: list[IndexRow]
    HasGivenForms: bool
    Names: int
    Checked: int
    Differing: int
    Summary: str
    Export: bytes

class IndexUnreadable(ValueError):
    """A name index that cannot be read, as `zentok translate --csv` refuses it."""

    code: Literal["too-large", "not-text", "not-utf8", "not-utf16", "open-quote", "too-many-rows", "long-cell", "no-names"]
    row: int
    byte: int

def translate(word: Word) -> Record:
    """Transliterates one word: the record of `zentok translate --json`.

    A refused word is an answer whose "Err" says why. Raises TypeError for
    anything but str or bytes, ValueError for bytes that are not UTF-8, a str
    with a lone surrogate, or a word longer than LONGEST_WORD bytes in UTF-8.
    """

def translate_many(words: Iterable[Word], *, trace: bool = False) -> list[Record]:
    """Transliterates every word of an iterable (a list, a generator, a pandas
    Series), in order, with the GIL released while the engine works.

    Without trace, each record's "Debug" is None. The first item that is no
    word raises TypeError or ValueError naming its position, as words[3].
    """

def explain(word: Word) -> Explanation:
    """Why a word came out as it did: the record of
    `zentok translate --explain --json`. Raises as translate() does."""

def explain_text(word: Word) -> str:
    """Why a word came out as it did, as `zentok translate --explain` prints it."""

def check_index(source: str | os.PathLike[str] | bytes | bytearray | memoryview) -> IndexCheck:
    """Checks an editor's name index (a path, or the file's bytes) as
    `zentok translate --csv` does: each row's record with its chosen form and
    whether it agrees, the counts, the summary and the page's export.

    Raises IndexUnreadable (a ValueError) for a file that cannot be read,
    OSError for a path that cannot be opened, TypeError for anything else.
    """

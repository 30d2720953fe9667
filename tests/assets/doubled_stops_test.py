"""The documents' check of Chinese stops (tools/assets/lib/htmldoc.py): a
quotation or bracket that ends a sentence ends it once, and a fault here
would let 。”。 into a printed document again."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "assets" / "lib"))

from htmldoc import doubled_stops  # noqa: E402

DOUBLED = [
    "此词混用了两种字母。”。另一条",
    "提示“请检查气符。”；另一条",
    "（提示：若为名人，可使用旧译名。）；词首",
    "提示“请检查拼写。”，如",
    "可使用旧译名“荷马”。。其他",
    "提示：<span class=\"note-text\">请检查拼写。</span>；如",
    "（见下文。）。",
]

SINGLE = [
    "此词混用了两种字母。”另一条",
    "提示：请检查拼写。另一条",
    "旧译名“荷马”。其他",
    "（见下文）。",
    "如 <span class=\"chars\">。，、；：！？</span> 等全角的句读",
    "<code>a；b。</code>",
    "“请检查拼写。”",
]


class DoubledStops(unittest.TestCase):
    def test_a_stop_after_a_stop_is_found(self):
        for text in DOUBLED:
            with self.subTest(text=text):
                self.assertEqual(len(doubled_stops(f"<p>{text}</p>")), 1)

    def test_one_stop_and_listed_characters_pass(self):
        for text in SINGLE:
            with self.subTest(text=text):
                self.assertEqual(doubled_stops(f"<p>{text}</p>"), [])


if __name__ == "__main__":
    unittest.main()

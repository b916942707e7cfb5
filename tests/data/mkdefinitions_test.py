# SPDX-License-Identifier: MIT
"""tools/mkdefinitions.py, the definitions text's generator, on small made-up entries: usage
counts, references, radicals and the checks that keep the line format intact."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import mkdefinitions  # noqa: E402
from sources import CedictEntry, DataError, radical_strokes  # noqa: E402


def entry(traditional, simplified, pinyin, senses, classifiers=(), variants=()):
    return CedictEntry(traditional, simplified, pinyin, senses, classifiers, variants)


class Usage(unittest.TestCase):
    def setUp(self):
        self.xing = entry("行", "行", "xing2", ["to walk"])
        self.hang = entry("行", "行", "hang2", ["row"])
        self.surname = entry("行", "行", "Xing2", ["surname Xing"])
        self.bank = entry("銀行", "银行", "yin2 hang2", ["bank"])
        self.place = entry("銀行", "银行", "Yin2 hang2", ["a made-up place"])
        self.cedict = {"行": [self.xing, self.hang, self.surname], "银行": [self.bank, self.place],
                       "銀行": [self.bank, self.place]}
        self.jieba = {"行": 1000, "银行": 700, "銀行": 7}
        self.estimate = {"行": {"xing2": 300, "hang2": 100}}

    def usage(self, e, jieba=None):
        return mkdefinitions.entry_usage(e, self.cedict, self.jieba if jieba is None else jieba, self.estimate)

    def test_cases(self):
        cases = [
            ("a character's count alone, shared by its readings' estimated uses", self.xing, None, 750),
            ("the other reading's share", self.hang, None, 250),
            ("a name beside a common entry", self.surname, None, 0),
            ("a word: both headwords' counts", self.bank, None, 707),
            ("a place beside a common word", self.place, None, 0),
            ("a character never alone in jieba counts once", self.xing, {}, 1),
            ("a reading without an estimate", entry("行", "行", "heng2", ["used in 道行"]), None, 0),
        ]
        for name, e, jieba, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.usage(e, jieba), expected)


class Lines(unittest.TestCase):
    def test_references(self):
        for word, expected in [(("個", "个", "ge4"), "個|个[ge4]"), (("本", "本", "ben3"), "本[ben3]")]:
            with self.subTest(word=word):
                self.assertEqual(mkdefinitions.reference(word), expected)

    def test_entry_line(self):
        e = entry("銀行", "银行", "yin2 hang2", ["bank", "(old) a money shop"], [("家", "家", "jia1")])
        self.assertEqual(mkdefinitions.entry_line(e, 7),
                         "银行\t銀行\tyin2 hang2\t7\tbank/(old) a money shop\t家[jia1]\t")

    def test_malformed_entries_stop_the_generator(self):
        cases = [
            ("a tab in a sense", entry("行", "行", "xing2", ["to\twalk"])),
            ("a slash in a sense", entry("行", "行", "xing2", ["and/or"])),
            ("an empty sense", entry("行", "行", "xing2", ["walk", ""])),
            ("a comma in a reference", entry("行", "行", "xing2", ["walk"], [("個,", "个", "ge4")])),
            ("a bracket in a reference", entry("行", "行", "xing2", ["walk"], [], [("個", "个", "ge4]")])),
        ]
        for name, e in cases:
            with self.subTest(name), self.assertRaises(DataError):
                mkdefinitions.entry_line(e, 1)


class Radicals(unittest.TestCase):
    RADICALS = {"96": "玉", "120": "糸", "120'": "纟", "144": "行"}

    def test_character_lines(self):
        rs = {"王": "96.-1", "红": "120'.3", "行": "144.0 60.3", "紅": "120.3"}
        strokes = {"王": "4", "红": "6 9", "行": "6"}
        lines = mkdefinitions.character_lines({"行", "王", "红", "紅", "猫"}, self.RADICALS, rs, strokes)
        self.assertEqual(lines, ["王\t玉\t-1\t4", "紅\t糸\t3\t", "红\t纟\t3\t6", "行\t行\t0\t6"])

    def test_unknown_radical(self):
        with self.assertRaises(DataError):
            mkdefinitions.character_lines({"猫"}, self.RADICALS, {"猫": "94.8"}, {})

    def test_radical_strokes(self):
        for value, expected in [("144.0", ("144", 0)), ("96.-1", ("96", -1)), ("120'.3 85.6", ("120'", 3))]:
            with self.subTest(value=value):
                self.assertEqual(radical_strokes(value), expected)


if __name__ == "__main__":
    unittest.main()

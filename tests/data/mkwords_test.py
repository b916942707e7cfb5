# SPDX-License-Identifier: MIT
"""The checks of tools/mkwords.py, the words table's generator, on small made-up inputs."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import mkwords  # noqa: E402


def cost(word):
    return 1000 * len(word)


class Syllables(unittest.TestCase):
    def test_cedict_spellings(self):
        for given, expected in [("yin2", "yin2"), ("Lu:4", "lv4"), ("nu:e4", "nve4"), ("r5", "er5"),
                                ("Chong2", "chong2"), ("m2", "m2"), ("hng5", "hng5"), ("xx5", None),
                                ("AA", None), ("ni", None), ("ni6", None), ("zzz3", None), ("ê4", None)]:
            with self.subTest(given=given):
                self.assertEqual(mkwords.cedict_syllable(given), expected)

    def test_unihan_spellings(self):
        for given, expected in [("lǜ", "lv4"), ("de", "de5"), ("nǐ", "ni3"), ("ḿ", "m2"), ("ế", "eh2"),
                                ("ê\u0304", "eh1"), ("hǹg", "hng4"), ("xyz", None), ("ni?", None)]:
            with self.subTest(given=given):
                self.assertEqual(mkwords.unihan_reading(given), expected)


class Choice(unittest.TestCase):
    def candidate(self, syllables, proper=False, pointer=False, senses=1, simplified=None):
        return mkwords.Candidate(syllables, proper, pointer, senses, simplified or "")

    def test_word_reading(self):
        pinlu = {"朝": {"chao2": 90, "zhao1": 10}, "西": {"xi1": 100}}
        cases = [
            ("a meaning before a pointer elsewhere", "甲乙",
             [self.candidate(["jia3", "yi1"], pointer=True, senses=5), self.candidate(["jia3", "yi3"])], ["jia3", "yi3"]),
            ("the syllables more frequent for their characters", "明朝",
             [self.candidate(["ming2", "zhao1"], senses=2, simplified="明朝"),
              self.candidate(["ming2", "chao2"], proper=True, simplified="明朝")], ["ming2", "chao2"]),
            ("a neutral tone counts as its full tone; then the senses", "东西",
             [self.candidate(["dong1", "xi1"], senses=1, simplified="东西"),
              self.candidate(["dong1", "xi5"], senses=3, simplified="东西")], ["dong1", "xi5"]),
            ("a common reading before a proper noun's on a tie", "丙丁",
             [self.candidate(["bing3", "ding1"], proper=True), self.candidate(["bing3", "ding4"])], ["bing3", "ding4"]),
        ]
        for name, word, candidates, expected in cases:
            with self.subTest(name):
                self.assertEqual(mkwords.choose(word, candidates, pinlu, {}, {}), expected)

    def test_character_reading(self):
        pinlu = {"了": {"le5": 300, "liao3": 6}, "么": {"me5": 300, "yao1": 1}, "丙": {"bing3": 20}}
        cases = [
            ("the corpus's most frequent reading", "了", {}, {},
             [self.candidate(["liao3"], senses=4), self.candidate(["le5"])], ["le5"]),
            ("a traditional character by its simplified form's counts", "瞭", {}, {},
             [self.candidate(["liao3"], simplified="了"), self.candidate(["le5"], simplified="了")], ["le5"]),
            ("fewer than 100 counts: the words holding it decide", "丙", {}, {("丙", "bing4"): 50},
             [self.candidate(["bing3"]), self.candidate(["bing4"])], ["bing4"]),
            ("no counts: the reading the words holding it use most", "甲", {}, {("甲", "jia2"): 50},
             [self.candidate(["jia3"]), self.candidate(["jia2"])], ["jia2"]),
            ("no counts, no words: kMandarin's first reading", "乙", {"乙": ["yi2"]}, {},
             [self.candidate(["yi3"], senses=3), self.candidate(["yi2"])], ["yi2"]),
            ("a neutral-tone suffix gives way to its full tone", "了", {}, {},
             [mkwords.Candidate(["le5"], False, False, 1, "了", suffix=True), self.candidate(["le4"])], ["le4"]),
            ("a suffix with no full tone of its letters stays", "么", {}, {},
             [mkwords.Candidate(["me5"], False, False, 1, "么", suffix=True), self.candidate(["yao1"])], ["me5"]),
        ]
        for name, ch, mandarin, in_words, candidates, expected in cases:
            with self.subTest(name):
                self.assertEqual(mkwords.choose(ch, candidates, pinlu, mandarin, in_words), expected)


class WrittenTones(unittest.TestCase):
    def test_neutral_tones_inside_words(self):
        pinlu = {"识": {"shi2": 50, "zhi4": 5}, "子": {"zi3": 40, "zi5": 60}, "卜": {"bu3": 10},
                 "西": {"xi1": 100}, "着": {"zhe5": 90, "zhe2": 5, "zhao2": 10}}
        in_words = {("服", "fu2"): 300, ("服", "fu4"): 10}
        cases = [
            ("a light syllable takes its full tone", "知识", ["zhi1", "shi5"], [["zhi1", "shi5"]], ["zhi1", "shi2"]),
            ("the words that hold it decide without corpus counts", "衣服", ["yi1", "fu5"], [["yi1", "fu5"]],
             ["yi1", "fu2"]),
            ("a traditional headword counts as its simplified one", "知識", ["zhi1", "shi5"], [["zhi1", "shi5"]],
             ["zhi1", "shi2"]),
            ("a particle stays neutral", "看着", ["kan4", "zhe5"], [["kan4", "zhe5"]], ["kan4", "zhe5"]),
            ("a noun suffix stays neutral", "桌子", ["zhuo1", "zi5"], [["zhuo1", "zi5"]], ["zhuo1", "zi5"]),
            ("no full tone of the same letters", "萝卜", ["luo2", "bo5"], [["luo2", "bo5"]], ["luo2", "bo5"]),
            ("the full tones would make another word", "东西", ["dong1", "xi5"],
             [["dong1", "xi1"], ["dong1", "xi5"]], ["dong1", "xi5"]),
        ]
        simplified_of = {"知識": {"知识"}}
        for name, word, syllables, entries, expected in cases:
            with self.subTest(name):
                candidates = [mkwords.Candidate(e, False, False, 1, word) for e in entries]
                self.assertEqual(mkwords.written_tones(word, syllables, candidates, simplified_of, pinlu, in_words),
                                 expected)


class Text(unittest.TestCase):
    """The text the build compiles; its damage is caught by the compiler (tests/core/words_text_test.cpp)."""
    readings = {"银行": ["yin2", "hang2"], "银": ["yin2"], "行": ["xing2"], "\U00020000": ["he1"], "〇": ["ling2"]}

    def test_sorted_lines_after_the_licence(self):
        lines = mkwords.text(self.readings, cost, 9999).decode("utf-8").splitlines()
        comments = [line for line in lines if line.startswith("#")]
        self.assertEqual(lines[:len(comments)], comments)
        self.assertIn("CC BY-SA 4.0", "".join(comments))
        self.assertEqual(lines[len(comments):], [
            "unknown-cost\t9999",
            "〇\tling2\t1000",
            "行\txing2\t1000",
            "银\tyin2\t1000",
            "银行\tyin2hang2\t2000",
            "\U00020000\the1\t1000",
        ])

    def test_bad_words_are_refused(self):
        for name, readings, message in [
            ("a headword with a Latin letter", {"A银": ["a1", "yin2"]}, "no ideograph"),
            ("one syllable short", {"银行": ["yin2"]}, "malformed reading"),
            ("a syllable without a tone", {"银": ["yin"]}, "malformed reading"),
        ]:
            with self.subTest(name):
                with self.assertRaisesRegex(mkwords.DataError, message):
                    mkwords.check(readings)


class Sources(unittest.TestCase):
    def test_jieba_line_without_count(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
            f.write("银行 100 n\n音乐\n")
        try:
            with self.assertRaisesRegex(mkwords.DataError, "line 2"):
                mkwords.load_jieba(f.name)
        finally:
            os.unlink(f.name)


if __name__ == "__main__":
    unittest.main()

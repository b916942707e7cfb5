# SPDX-License-Identifier: MIT
"""The checks of tools/mkwords.py, the words table's generator, on small made-up inputs."""
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import mkwords  # noqa: E402
import sources  # noqa: E402


def cost(word):
    return 1000 * len(word)


class Syllables(unittest.TestCase):
    def test_cedict_spellings(self):
        for given, expected in [("yin2", "yin2"), ("Lu:4", "lv4"), ("nu:e4", "nve4"), ("r5", "er5"),
                                ("Chong2", "chong2"), ("m2", "m2"), ("hng5", "hng5"), ("xx5", None),
                                ("AA", None), ("ni", None), ("ni6", None), ("zzz3", None), ("ê4", None)]:
            with self.subTest(given=given):
                self.assertEqual(sources.cedict_reading(given), expected)

    def test_unihan_spellings(self):
        for given, expected in [("lǜ", "lv4"), ("de", "de5"), ("nǐ", "ni3"), ("ḿ", "m2"), ("ế", "eh2"),
                                ("ê\u0304", "eh1"), ("hǹg", "hng4")]:
            with self.subTest(given=given):
                self.assertEqual(sources.to_reading(given), expected)
        # A reading that is no syllable is a fault of the source, refused rather than skipped.
        for given in ["xyz", "ni?", "nǐǐ"]:
            with self.subTest(given=given):
                with self.assertRaises(sources.DataError):
                    sources.to_reading(given)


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


class Costs(unittest.TestCase):
    """A word jieba lacks is priced as a rare word of its length, not as a character never seen."""
    # Counts that sum to about a hundred million, as jieba's sum to sixty million: 银 and 马 cost
    # less together than a word counted once, more than the rarest counted word of two.
    jieba = {"的": 10 ** 8, "银": 20000, "行": 4000, "银行": 2000, "行人": 500, "人": 9000, "人行": 5, "马": 12000,
             "马路": 300, "路": 900, "路人": 40, "行人路": 20, "人行道": 10}
    readings = {w: None for w in ["银", "行", "人", "马", "路", "银行", "行人", "人行", "马路", "路人",
                                  "行人路", "人行道", "银马", "人马路", "马人", "鎷"]}
    simplified_of = {"鎷": {"马"}}

    def setUp(self):
        self.cost, self.unknown = mkwords.costs(self.readings, self.jieba, {**self.simplified_of})
        self.total = sum(self.jieba.values())

    def test_counted_words_keep_their_cost(self):
        for word in ["银行", "行人", "人行", "路"]:
            with self.subTest(word):
                self.assertEqual(self.cost(word), round(1000 * math.log(self.total / self.jieba[word])))
        self.assertEqual(self.cost("鎷"), self.cost("马"), "a traditional headword by its simplified one")
        self.assertEqual(self.unknown, round(1000 * math.log(self.total)))

    def test_an_uncounted_word_beats_its_characters(self):
        two = self.cost("银马")
        # Priced as a count of one, the word would lose to its characters wherever it stands.
        self.assertGreater(self.unknown, self.cost("银") + self.cost("马"))
        self.assertLess(two, self.cost("银") + self.cost("马"))
        self.assertEqual(self.cost("马人"), two, "priced by its length, not its characters")
        self.assertLess(self.cost("人马路"), self.cost("人") + self.cost("马") + self.cost("路"))

    def test_an_uncounted_word_stays_behind_frequent_words(self):
        # Of five counted words of two characters, the share 0.9 falls on the rarest, 人行: an
        # uncounted word costs as much, more than every word counted more often.
        self.assertEqual(self.cost("银马"), self.cost("人行"))
        for word in ["银行", "行人", "马路", "路人"]:
            with self.subTest(word):
                self.assertGreater(self.cost("银马"), self.cost(word))

    def test_an_uncounted_character_is_unknown(self):
        self.assertEqual(mkwords.costs({"丙": None}, self.jieba, {})[0]("丙"), self.unknown)

    def test_a_listed_word_stands_against_frequent_characters(self):
        readings = {**self.readings, "的": None, "的人": None, "人的": None}
        plain = mkwords.costs(readings, self.jieba, {})[0]
        cost = mkwords.costs(readings, self.jieba, {}, standing=frozenset(["的人", "银马", "银行"]))[0]
        characters = cost("的") + cost("人")
        # Unlisted, a pair of frequent characters stays two words, at the price of a rare word.
        self.assertGreater(plain("人的"), characters)
        self.assertEqual(cost("人的"), plain("人的"))
        # Listed, it costs one less than its characters: it wins over them, and a counted word
        # that overlaps it still wins where it is cheaper than the listed word and a character.
        self.assertEqual(cost("的人"), characters - 1)
        self.assertLess(cost("行人"), cost("的人") + cost("行") - cost("的"))
        # Listing never raises a price: a word already cheaper than its characters, or counted, keeps it.
        self.assertEqual(cost("银马"), plain("银马"))
        self.assertEqual(cost("银行"), plain("银行"))


class UsageReadings(unittest.TestCase):
    """data/word-readings.txt: a word's reading chosen by its usage, checked against CC-CEDICT."""
    def candidates(self):
        def candidate(syllables, pointer=False, simplified="便宜"):
            return mkwords.Candidate(syllables, False, pointer, 1, simplified)
        return {
            "便宜": [candidate(["bian4", "yi2"]), candidate(["pian2", "yi5"])],
            "空地": [candidate(["kong1", "di4"], simplified="空地"), candidate(["kong4", "di4"], simplified="空地")],
            "年假": [candidate(["nian2", "jia4"], simplified="年假")],
            "年假期": [candidate(["nian2", "jia4", "qi1"], simplified="年假期")],
            "見地": [candidate(["jian4", "di4"], simplified="见地"), candidate(["xian4", "di4"], pointer=True,
                                                                       simplified="见地")],
            "见地": [candidate(["jian4", "di4"], simplified="见地"), candidate(["xian4", "di4"], pointer=True,
                                                                       simplified="见地")],
        }

    simplified_of = {"便宜": {"便宜"}, "空地": {"空地"}, "年假": {"年假"}, "年假期": {"年假期"},
                     "見地": {"见地"}, "见地": {"见地"}}

    def choose(self, listed):
        return mkwords.by_usage(self.candidates(), self.simplified_of, listed)

    def test_listed_readings_are_taken(self):
        chosen = self.choose({"便宜": "pian2yi5", "年假": "nian2jia4", "见地": "jian4di4"})
        self.assertEqual(chosen, {"便宜": ["pian2", "yi5"], "年假": ["nian2", "jia4"],
                                  "見地": ["jian4", "di4"], "见地": ["jian4", "di4"]},
                         "the simplified headword stands for the traditional one; unlisted words are left alone")

    def test_a_reading_the_word_does_not_have_is_refused(self):
        cases = [
            ("a reading CC-CEDICT does not give the word", {"便宜": "pian2yi2"}),
            ("a reading only a pointer entry gives", {"见地": "xian4di4"}),
            ("a word CC-CEDICT lacks", {"便利": "bian4li4"}),
        ]
        for name, listed in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(sources.DataError, "not a reading"):
                    self.choose(listed)

    def test_a_line_that_changes_nothing_is_refused(self):
        def plain(word):
            return {"便宜": 9000, "年假": 15000, "年假期": 12000, "见地": 14000}[word]

        def cost(word):  # as costs() prices them with 年假 standing
            return {"年假": 11000}.get(word) or plain(word)
        candidates = self.candidates()
        # Choosing among readings, or a price changed: the line says something.
        mkwords.unchanged({"便宜": "pian2yi5", "年假": "nian2jia4"}, candidates, plain, cost)
        cases = [
            ("a counted word read one way only", {"年假期": "nian2jia4qi1"}),
            ("a word whose other reading is only a pointer's", {"见地": "jian4di4"}),
        ]
        for name, listed in cases:
            with self.subTest(name):
                with self.assertRaisesRegex(sources.DataError, "says nothing"):
                    mkwords.unchanged(listed, candidates, plain, cost)

    def test_the_file_is_one_sorted_line_a_word(self):
        cases = [
            ("sorted", "# a comment\n便宜\tpian2yi5\tcheap\n空地\tkong4di4\tvacant land\n", None),
            ("out of order", "空地\tkong4di4\tvacant land\n便宜\tpian2yi5\tcheap\n", "line 2: .* out of order"),
            ("listed twice", "便宜\tpian2yi5\tcheap\n便宜\tbian4yi2\tconvenient\n", "line 2: .* twice"),
            ("no sense", "便宜\tpian2yi5\n", "line 1: a line is"),
            ("an empty sense", "便宜\tpian2yi5\t\n", "line 1: a line is"),
            ("a syllable short", "便宜\tpian2\tcheap\n", "line 1: .* one syllable a character"),
            ("no syllable", "便宜\tpianyi\tcheap\n", "line 1: .* one syllable a character"),
            ("a syllable past the tones", "便宜\tpian2yi6\tcheap\n", "line 1: .* one syllable a character"),
        ]
        for name, text, error in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                path = os.path.join(folder, "word-readings.txt")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
                if error is None:
                    self.assertEqual(mkwords.usage_readings(path), {"便宜": "pian2yi5", "空地": "kong4di4"})
                else:
                    with self.assertRaisesRegex(sources.DataError, error):
                        mkwords.usage_readings(path)


class WrittenTones(unittest.TestCase):
    def test_neutral_tones_inside_words(self):
        pinlu = {"识": {"shi2": 50, "zhi4": 5}, "子": {"zi3": 40, "zi5": 60}, "卜": {"bu3": 10},
                 "西": {"xi1": 100}, "着": {"zhe5": 90, "zhe2": 5, "zhao2": 10}, "爸": {"ba4": 80},
                 "星": {"xing1": 70}, "常": {"chang2": 90}}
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
            ("a reduplicated kinship term keeps its neutral tone", "爸爸", ["ba4", "ba5"], [["ba4", "ba5"]],
             ["ba4", "ba5"]),
            ("so does any reduplicated word", "星星", ["xing1", "xing5"], [["xing1", "xing5"]], ["xing1", "xing5"]),
            ("a reduplicated word written with full tones keeps them", "常常", ["chang2", "chang2"],
             [["chang2", "chang2"]], ["chang2", "chang2"]),
            ("a repeated character in a longer word is no reduplication", "星星火", ["xing1", "xing5", "huo3"],
             [["xing1", "xing5", "huo3"]], ["xing1", "xing1", "huo3"]),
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
    def test_pinlu_counts_of_one_reading_are_summed(self):
        self.assertEqual(sources.pinlu_counts("de(10) dì(2) de(5)"), {"de5": 15, "di4": 2})

    def test_cedict_entry_kinds(self):
        cases = [
            ("a name", ("中國", "中国", "Zhong1 guo2", "China"), dict(proper=True, pointer=False, bound=False)),
            ("a name not capitalised first", ("卡爾", "卡尔", "ka3 Er3", "Karl"), dict(proper=True)),
            ("a pointer elsewhere", ("甲", "甲", "jia3", ["see 甲乙", "abbr. for 甲子"]),
             dict(pointer=True, bound=False)),
            ("bound to other words", ("單", "单", "chan2", "used in 單于|单于"), dict(pointer=True, bound=True)),
            ("a meaning and a pointer", ("甲", "甲", "jia3", ["first", "see 甲乙"]), dict(pointer=False)),
            ("a neutral-tone suffix", ("子", "子", "zi5", "(noun suffix)"), dict(suffix=True, sense_count=1)),
            ("erhua respelled", ("兒", "儿", "r5", "(nominal suffix)"), dict(readings=["er5"])),
            ("senses split at semicolons", ("行", "行", "xing2", ["to walk; to go", "OK"]), dict(sense_count=3)),
        ]
        for name, row, expected in cases:
            with self.subTest(name):
                entry = sources.CedictEntry(*row)
                self.assertEqual({k: getattr(entry, k) for k in expected}, expected)

    def test_jieba_line_without_count(self):
        with tempfile.NamedTemporaryFile("w", suffix=".txt", encoding="utf-8", delete=False) as f:
            f.write("银行 100 n\n音乐\n")
        try:
            with self.assertRaisesRegex(sources.DataError, "line 2"):
                sources.load_jieba(f.name)
        finally:
            os.unlink(f.name)


if __name__ == "__main__":
    unittest.main()

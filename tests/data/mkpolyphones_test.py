# SPDX-License-Identifier: MIT
"""tools/mkpolyphones.py, the polyphone model's trainer, on small made-up examples."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import mkpolyphones  # noqa: E402


def alone(char, answer, label, left="#", right="#"):
    features = [("any", ""), ("answer", answer), ("c-2", "#"), ("c-1", left), ("c+1", right), ("c+2", "#"),
                ("around", left + right)]
    return (char, answer, features, label)


class Contexts(unittest.TestCase):
    # 银行 is a word; 行 alone between 我 and the comma, then a Latin letter.
    PIECES = [("我", ["wo3"]), ("银行", ["yin2", "hang2"]), ("行", ["xing2"]), ("，", ["，"]),
              ("e\u0301", ["e\u0301"]), ("长", ["chang2"])]

    def test_a_character_alone(self):
        char, answer, features = mkpolyphones.instance(self.PIECES, 3)
        self.assertEqual((char, answer), ("行", "xing2"))
        self.assertEqual(dict(features), {"any": "", "answer": "xing2", "c-2": "银", "c-1": "行", "c+1": "#",
                                          "c+2": "#", "around": "行#", "word-before": "银行"})

    def test_a_character_inside_a_word(self):
        self.assertEqual(mkpolyphones.instance(self.PIECES, 2), ("行", "hang2", [("word", "银行")]))

    def test_a_cluster_of_two_code_points_is_one_neighbour(self):
        char, _, features = mkpolyphones.instance(self.PIECES, 7)
        self.assertEqual(char, "长")
        self.assertEqual(dict(features)["c-2"], "#")  # the comma, two user-perceived characters back

    def test_the_reading_at_each_place(self):
        cases = [(0, "wo3"), (1, "yin2"), (2, "hang2"), (3, "xing2"), (5, "e\u0301"), (6, ""), (7, "chang2")]
        for offset, reading in cases:
            with self.subTest(offset=offset):
                self.assertEqual(mkpolyphones.reading_at(self.PIECES, offset), reading)


class Training(unittest.TestCase):
    def test_a_rule_corrects_the_dictionary_where_its_feature_holds(self):
        examples = [alone("长", "chang2", "zhang3", right="大")] * 3 + [alone("长", "chang2", "chang2")] * 5
        self.assertEqual(mkpolyphones.train(examples), [("长", "c+1", "大", "zhang3", 3, 0)])

    def test_one_sentence_is_not_enough(self):
        examples = [alone("长", "chang2", "zhang3", right="大")] + [alone("长", "chang2", "chang2")] * 5
        self.assertEqual(mkpolyphones.train(examples), [])

    def test_a_confirming_rule_stops_a_broader_one(self):
        # 行 alone is mostly hang2 in these sentences, but never after 我, where the dictionary is right.
        examples = ([alone("行", "xing2", "hang2", left="银")] * 6 + [alone("行", "xing2", "xing2", left="我")] * 4)
        rules = mkpolyphones.train(examples)
        self.assertEqual([r[:4] for r in rules], [("行", "c-1", "银", "hang2")])
        examples.append(alone("行", "xing2", "hang2", left="他"))
        examples += [alone("行", "xing2", "hang2", left="她")] * 2
        rules = mkpolyphones.train(examples)
        self.assertIn(("行", "c-1", "我", "xing2", 4, 4), rules)
        self.assertEqual(rules[-1][:4], ("行", "any", "", "hang2"))
        self.assertLess(rules.index(("行", "c-1", "我", "xing2", 4, 4)), len(rules) - 1)

    def test_rules_that_change_nothing_are_dropped(self):
        examples = [alone("长", "chang2", "chang2", right="度")] * 5
        self.assertEqual(mkpolyphones.train(examples), [])

    def test_characters_in_code_point_order(self):
        examples = ([alone("长", "chang2", "zhang3", right="大")] * 2 + [alone("丁", "ding1", "zheng1")] * 2)
        self.assertEqual([r[0] for r in mkpolyphones.train(examples)], ["丁", "长"])


class Weights(unittest.TestCase):
    # 长 after 大 is zhang3 in these sentences, elsewhere as the dictionary reads it.
    EXAMPLES = [alone("长", "chang2", "zhang3", right="大")] * 3 + [alone("长", "chang2", "chang2", right="度")] * 5

    def test_a_feature_that_holds_moves_the_reading(self):
        model = mkpolyphones.train_weights(self.EXAMPLES)
        cases = [("where the learned feature holds", "大", "zhang3"),
                 ("where it does not", "度", "chang2"),
                 ("where nothing was seen, the dictionary", "好", "chang2")]
        for name, right, reading in cases:
            with self.subTest(name):
                example = alone("长", "chang2", "?", right=right)
                self.assertEqual(mkpolyphones.decide_weighted(model, "长", "chang2", example[2]), reading)

    def test_the_bonus_keeps_the_answer_for_a_character_never_seen(self):
        model = mkpolyphones.train_weights(self.EXAMPLES)
        self.assertEqual(mkpolyphones.decide_weighted(model, "行", "xing2", alone("行", "xing2", "?")[2]), "xing2")

    def test_same_examples_same_file(self):
        first = mkpolyphones.weights_text(mkpolyphones.train_weights(self.EXAMPLES))
        self.assertEqual(first, mkpolyphones.weights_text(mkpolyphones.train_weights(list(self.EXAMPLES))))

    def test_lowest_weight_at_zero_keeps_every_decision(self):
        weights = {("any", "", "a1"): 30, ("any", "", "b2"): -30, ("c-1", "银", "a1"): 10,
                   ("c-1", "银", "b2"): 50, ("c-1", "银", "c3"): 20, ("c+1", "好", "c3"): 40}
        moved = mkpolyphones.lowest_at_zero(weights)
        self.assertTrue(all(w > 0 for w in moved.values()))
        self.assertLess(len(moved), len(weights))
        for left in ["银", "#"]:
            for right in ["好", "#"]:
                for answer in ["a1", "b2", "c3"]:
                    with self.subTest(left=left, right=right, answer=answer):
                        features = alone("x", answer, "?", left=left, right=right)[2]
                        self.assertEqual(mkpolyphones.decide_weighted({"x": moved}, "x", answer, features),
                                         mkpolyphones.decide_weighted({"x": weights}, "x", answer, features))

    def test_header_counts_weights_and_names_the_bonus(self):
        text = mkpolyphones.weights_text({"长": {("c+1", "大", "zhang3"): 120}, "行": {("any", "", "hang2"): 7}})
        header, body = text.split(b"\n", 1)
        self.assertEqual(header, b"velquor-polyphones 2 2 50 %016x" % mkpolyphones.fnv1a64(body))
        self.assertTrue(body.endswith("行\tany\t\thang2\t7\n长\tc+1\t大\tzhang3\t120\n".encode()))


class Labels(unittest.TestCase):
    def test_citation_tones_of_reduplicated_words(self):
        cases = [
            ("a reduplicated word's neutral tone stands", "di4", "di5", [("word", "弟弟")], "di5"),
            ("another reading is still learned there", "ti4", "di5", [("word", "弟弟")], "ti4"),
            ("a full tone of another word is learned", "di4", "di5", [("word", "兄弟")], "di4"),
            ("a particle standing alone is learned", "li3", "li5", [("any", ""), ("answer", "li5")], "li3"),
            ("a full-tone answer is no neutral tone to keep", "di4", "di3", [("word", "弟弟")], "di4"),
        ]
        for name, label, answer, features, learned in cases:
            with self.subTest(name):
                self.assertEqual(mkpolyphones.as_learned(label, answer, features), learned)


class File(unittest.TestCase):
    def test_checksum(self):
        # Published FNV-1a 64-bit test vectors.
        for data, hash_value in [(b"", 0xCBF29CE484222325), (b"a", 0xAF63DC4C8601EC8C), (b"foobar", 0x85944171F73967E8)]:
            with self.subTest(data=data):
                self.assertEqual(mkpolyphones.fnv1a64(data), hash_value)

    def test_header_counts_rules_and_hashes_the_rest(self):
        text = mkpolyphones.model_text([("行", "any", "", "xing2", 3, 1), ("长", "c+1", "大", "zhang3", 2, 0)])
        header, body = text.split(b"\n", 1)
        self.assertEqual(header, b"velquor-polyphones 1 2 %016x" % mkpolyphones.fnv1a64(body))
        self.assertTrue(body.endswith("行\tany\t\txing2\t3\t1\n长\tc+1\t大\tzhang3\t2\t0\n".encode()))


if __name__ == "__main__":
    unittest.main()

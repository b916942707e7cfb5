#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Trains Velquor's polyphone model, log-linear weights or a decision list, from hand-labelled sentences.

Usage: mkpolyphones.py OUTPUT --context PROGRAM [--set DIR] [--data DATA.DAT] [--words WORDS.DAT] [--list]

The shipped model is the weighted one; --list writes the smaller, less accurate decision list.

DATA.DAT and WORDS.DAT default to the files beside PROGRAM, where the build puts them.

The labelled sentences (DIR/dev.sent and DIR/dev.lb: one sentence a line, one polyphone in each
between two U+2581 marks, its reading on the same line of dev.lb, u: for v) are the development
split of the CPP dataset (Chinese Polyphones with Pinyin; Park and Lee, Interspeech 2020; Apache
License 2.0). They are read where they lie, never copied; the model is what was learned from them.
DIR defaults to $VELQUOR_POLYPHONES, else ../shared/polyphones beside the repository.

PROGRAM is velquor-polyphone-context (tools/polyphone_context.cpp): word-aware conversion exactly
as velquor-cli does it, with the split shown. Each sentence is converted without a model; the
labelled character then has the dictionary's answer, the piece of the split that holds it and its
neighbours, from which the rules are learned.

What a rule looks at
--------------------
A character inside a word of two characters or more is judged only by the word (feature `word`):
the words table reads it, and a rule only corrects a word that the sentences showed read
otherwise. A character standing alone is judged by its context:

  any            always
  answer         the dictionary's reading (letters and tone digit)
  c-2 c-1        the character two before, just before ("#": no ideograph, or outside the text)
  c+1 c+2        the character just after, two after
  around         the characters just before and just after, together
  word-before    the piece just before, when it is a word of two characters or more
  word-after     the piece just after, likewise

Learning the weights (the shipped model)
----------------------------------------
For each character, a log-linear model over its readings: a reading's score is BONUS if it is the
dictionary's answer, plus the weight of every (feature, value, reading) that holds; the reading of
highest score wins (ties: the first reading in code point order). The candidates are the readings
the character has in its weights and the answer. The weights are fitted by ITERATIONS steps of
batch gradient descent (step STEP, L2 penalty L2, from zero) on the log-likelihood of the labels,
a character at a time, in a fixed order; then written in hundredths, those under PRUNE in
magnitude dropped, and each feature's lowest weight taken from all its readings' (lowest_at_zero). The arithmetic is the same on every run, so the file is the same byte for byte.
BONUS, the pull towards the dictionary, keeps a character whose context says little read as the
words table reads it.

Learning the decision list (--list)
-----------------------------------
For each character, every (feature, value, reading) seen at least MIN_RIGHT times is a candidate,
scored by the smoothed log odds that the reading is right where the feature holds,
log((right + ALPHA) / (other + ALPHA)). Candidates are walked best first (ties: more evidence,
then feature, value, reading in the order above, so the result is deterministic) over the
sentences no earlier rule has claimed; a candidate becomes a rule when, on the sentences it would
claim, it reads at least MIN_GAIN more right than the dictionary does. Its sentences are then
claimed. No randomness is involved: the same sentences give the same file, byte for byte.

The weighted file
-----------------
UTF-8 text, lines ending in LF. The first line is "velquor-polyphones 2 WEIGHTS BONUS CHECKSUM":
the number of weights, the dictionary's bonus in hundredths, and the checksum as in the list's
file below. Each weight is one line of five fields separated by tabs: character, feature, value,
reading, weight in hundredths (a signed integer). Grouped by character in code point order.

The decision-list file
----------------------
UTF-8 text, lines ending in LF. The first line is "velquor-polyphones 1 RULES CHECKSUM": the number
of rules and the FNV-1a 64-bit hash (16 lower-case hex digits) of every byte after that line; the
reader refuses the file when either does not match. Lines starting with # are comments. Each rule
is one line of six fields separated by tabs: character, feature, value (empty for `any`), reading,
right (sentences it read right in training), kept (how many of those the dictionary alone read
right). Rules are grouped by character in code point order; within a character, the first rule
that matches decides, and where none matches the dictionary's answer stands.
"""
import argparse
import collections
import math
import os
import subprocess
import sys

MARK = "\u2581"
PIECE_MARK = "\u241e"
READING_MARK = "\u241f"
FEATURES = ["any", "answer", "c-2", "c-1", "c+1", "c+2", "around", "word", "word-before", "word-after"]
ALPHA = 0.5
MIN_RIGHT = 2
MIN_GAIN = 1
CONFIRM = 0.9
# The weighted model's learning, found by 5-fold cross-validation (bench/polyphone_accuracy.py).
BONUS = 0.5
L2 = 0.01
STEP = 0.5
ITERATIONS = 150
SCALE = 100  # weights are written in hundredths
PRUNE = 5  # hundredths
HERE = os.path.dirname(os.path.abspath(__file__))


def is_ideograph(ch):
    c = ord(ch)
    return (0x3400 <= c <= 0x4DBF or 0x4E00 <= c <= 0x9FFF or 0xF900 <= c <= 0xFAFF
            or 0x20000 <= c <= 0x3FFFF)


def default_set():
    return os.environ.get("VELQUOR_POLYPHONES") or os.path.join(HERE, "..", "..", "shared", "polyphones")


def load_cases(folder):
    """(index, before, character, after, label) for each well-formed line, index counted from 0."""
    with open(os.path.join(folder, "dev.sent"), encoding="utf-8") as f:
        sentences = f.read().splitlines()
    with open(os.path.join(folder, "dev.lb"), encoding="utf-8") as f:
        labels = f.read().splitlines()
    cases = []
    for index, (sentence, label) in enumerate(zip(sentences, labels)):
        if sentence.count(MARK) != 2:
            continue
        before, char, after = sentence.split(MARK)
        if len(char) != 1:
            continue
        cases.append((index, before, char, after, label.strip().replace("u:", "v")))
    return cases


def clean(text):
    # The context program takes one line of text without tabs.
    return text.replace("\t", " ").replace("\n", " ").replace("\r", " ")


def convert(program, data, words, texts, model=None):
    """Each text as pieces: (characters, [reading of each user-perceived character])."""
    command = [program, data, words] + ([model] if model else [])
    out = subprocess.run(command, input="".join(clean(t) + "\n" for t in texts).encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    lines = out.split("\n")[:-1]
    if len(lines) != len(texts):
        sys.exit(f"{program} gave {len(lines)} lines for {len(texts)}")
    result = []
    for line in lines:
        pieces = []
        for field in line.split("\t") if line else []:
            chars, readings = field.split(PIECE_MARK)
            pieces.append((chars, readings.split(READING_MARK)))
        result.append(pieces)
    return result


def cells(pieces):
    """The user-perceived characters of a converted text: (key, code point offset, piece number)."""
    out, offset = [], 0
    for number, (chars, readings) in enumerate(pieces):
        n = len(readings)
        spans = [1] * n if len(chars) == n else [1] * (n - 1) + [len(chars) - (n - 1)]
        pos = 0
        for span in spans:
            out.append((chars[pos], offset + pos, number))
            pos += span
        offset += len(chars)
    return out


def instance(pieces, before_length):
    """The labelled character's context, or None when it does not start a user-perceived character."""
    grid = cells(pieces)
    keys = "".join(key for key, _, _ in grid)
    at = next((k for k, (_, offset, _) in enumerate(grid) if offset == before_length), None)
    if at is None:
        return None
    number = grid[at][2]
    first = next(k for k, cell in enumerate(grid) if cell[2] == number)
    piece = pieces[number][0]
    answer = pieces[number][1][at - first]
    char = keys[at]

    def neighbour(offset):
        k = at + offset
        return keys[k] if 0 <= k < len(keys) and is_ideograph(keys[k]) else "#"

    if len(pieces[number][1]) > 1:
        features = [("word", piece)]
    else:
        features = [("any", ""), ("answer", answer), ("c-2", neighbour(-2)), ("c-1", neighbour(-1)),
                    ("c+1", neighbour(1)), ("c+2", neighbour(2)), ("around", neighbour(-1) + neighbour(1))]
        if number > 0 and len(pieces[number - 1][1]) > 1:
            features.append(("word-before", pieces[number - 1][0]))
        if number + 1 < len(pieces) and len(pieces[number + 1][1]) > 1:
            features.append(("word-after", pieces[number + 1][0]))
    return char, answer, features


def reading_at(pieces, before_length):
    grid = cells(pieces)
    for k, (_, offset, number) in enumerate(grid):
        if offset == before_length:
            first = next(j for j, cell in enumerate(grid) if cell[2] == number)
            return pieces[number][1][k - first]
    return ""


def instances(program, data, words, cases):
    """(character, dictionary's answer, features, label) of each case the conversion can place."""
    converted = convert(program, data, words, [b + c + a for _, b, c, a, _ in cases])
    found = []
    for (_, before, _, _, label), pieces in zip(cases, converted):
        got = instance(pieces, len(before))
        if got:
            found.append((*got, as_learned(label, got[1], got[2])))
    return found


def as_learned(label, answer, features):
    """The label as the model learns it. The sentences are labelled with citation tones: in a
    reduplicated word the dictionary writes with a neutral tone (弟弟 di4 di5, 姥姥, as people say
    them) the label has the full tone of the same letters. That is a way of writing, not another
    reading, so there the dictionary's answer counts as right and no rule undoes the neutral tone."""
    word = dict(features).get("word", "")
    reduplicated = len(word) == 2 and word[0] == word[1]
    return answer if reduplicated and answer.endswith("5") and label[:-1] == answer[:-1] else label


def train(examples):
    """The decision list: (character, feature, value, reading, right, kept), in file order."""
    by_char = collections.defaultdict(list)
    for example in examples:
        by_char[example[0]].append(example)
    rules = []
    for char in sorted(by_char):
        group = by_char[char]
        counts = collections.Counter()
        totals = collections.Counter()
        for _, _, features, label in group:
            for feature in features:
                totals[feature] += 1
                counts[feature + (label,)] += 1
        candidates = []
        for (feature, value, reading), right in counts.items():
            if right < MIN_RIGHT:
                continue
            score = math.log((right + ALPHA) / (totals[(feature, value)] - right + ALPHA))
            candidates.append((-score, -right, FEATURES.index(feature), value, reading))
        candidates.sort()
        open_examples = list(group)
        chosen = []
        for _, _, order, value, reading in candidates:
            feature = (FEATURES[order], value)
            claimed = [e for e in open_examples if feature in e[2]]
            if not claimed:
                continue
            right = sum(e[3] == reading for e in claimed)
            kept = sum(e[3] == e[1] for e in claimed)
            corrects = right - kept >= MIN_GAIN
            confirms = right >= MIN_RIGHT and right >= kept and right >= CONFIRM * len(claimed)
            if not (corrects or confirms):
                continue
            chosen.append((char, feature[0], value, reading, right, kept))
            open_examples = [e for e in open_examples if feature not in e[2]]
        rules += without_idle_rules(chosen, group)
    return rules


def decide(rules, example):
    features = example[2]
    return next((rule[3] for rule in rules if (rule[1], rule[2]) in features), example[1])


def without_idle_rules(rules, examples):
    """The rules less those whose removal reads no training sentence differently: a rule that
    only confirms the dictionary where no later rule would speak, last rules first."""
    kept = list(rules)
    for k in range(len(kept) - 1, -1, -1):
        trial = kept[:k] + kept[k + 1:]
        if all(decide(trial, e) == decide(kept, e) for e in examples):
            kept = trial
    return kept


def train_weights(examples):
    """The weighted model: {character: {(feature, value, reading): weight in hundredths}}."""
    by_char = collections.defaultdict(list)
    for example in examples:
        by_char[example[0]].append(example)
    model = {}
    for char in sorted(by_char):
        group = by_char[char]
        readings = sorted({e[3] for e in group} | {e[1] for e in group})
        keys = sorted({(f, v, r) for _, _, features, _ in group for f, v in features for r in readings})
        index = {key: k for k, key in enumerate(keys)}
        # Per example and reading, the weights that hold, as indices.
        rows = [[[index[(f, v, r)] for f, v in features] for r in readings] for _, _, features, _ in group]
        bonus = [[BONUS if r == answer else 0.0 for r in readings] for _, answer, _, _ in group]
        truth = [readings.index(label) for _, _, _, label in group]
        weights = [0.0] * len(keys)
        for _ in range(ITERATIONS):
            gradient = [L2 * w for w in weights]
            for row, extra, right in zip(rows, bonus, truth):
                scores = [b + sum(weights[k] for k in held) for held, b in zip(row, extra)]
                top = max(scores)
                exps = [math.exp(s - top) for s in scores]
                total = sum(exps)
                for j, held in enumerate(row):
                    d = exps[j] / total - (1.0 if j == right else 0.0)
                    for k in held:
                        gradient[k] += d
            weights = [w - STEP * g for w, g in zip(weights, gradient)]
        kept = {key: round(w * SCALE) for key, w in zip(keys, weights) if abs(round(w * SCALE)) >= PRUNE}
        kept = lowest_at_zero(kept)
        if kept:
            model[char] = kept
    return model


def lowest_at_zero(weights):
    """The same decisions with about half the weights: a feature that holds adds its weight to
    every reading it names, so taking its lowest weight (0 for a reading it does not name) from
    all of them leaves the differences between the readings it names as they were; the weights
    that become 0 are dropped."""
    readings = sorted({r for _, _, r in weights})
    by_feature = collections.defaultdict(dict)
    for (feature, value, reading), weight in weights.items():
        by_feature[(feature, value)][reading] = weight
    out = {}
    for (feature, value), named in by_feature.items():
        lowest = min(named.get(r, 0) for r in readings)
        for reading in readings:
            weight = named.get(reading, 0) - lowest
            if weight >= PRUNE:
                out[(feature, value, reading)] = weight
    return out


def decide_weighted(model, char, answer, features):
    """The reading the weighted model gives, as the program computes it (integers, so exact)."""
    weights = model.get(char)
    if not weights:
        return answer
    candidates = sorted({r for _, _, r in weights} | {answer})
    held = set(features)
    def score(reading):
        return (round(BONUS * SCALE) if reading == answer else 0) + sum(
            w for (f, v, r), w in weights.items() if r == reading and (f, v) in held)
    return max(candidates, key=score)


def fnv1a64(data):
    h = 0xCBF29CE484222325
    for byte in data:
        h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def model_text(rules):
    body = ("# Velquor's polyphone model, written by tools/mkpolyphones.py; the format is described\n"
            "# there. Learned from the development split of the CPP dataset (Chinese Polyphones with\n"
            "# Pinyin; Park and Lee, Interspeech 2020), Apache License 2.0.\n"
            "# character\tfeature\tvalue\treading\tright\tkept\n")
    body += "".join("\t".join(str(field) for field in rule) + "\n" for rule in rules)
    data = body.encode("utf-8")
    return f"velquor-polyphones 1 {len(rules)} {fnv1a64(data):016x}\n".encode("ascii") + data


def weights_text(model):
    body = ("# Velquor's polyphone model, written by tools/mkpolyphones.py; the format is described\n"
            "# there. Learned from the development split of the CPP dataset (Chinese Polyphones with\n"
            "# Pinyin; Park and Lee, Interspeech 2020), Apache License 2.0.\n"
            "# character\tfeature\tvalue\treading\tweight (hundredths)\n")
    lines = []
    for char in sorted(model):
        for (feature, value, reading), weight in sorted(
                model[char].items(), key=lambda item: (FEATURES.index(item[0][0]), item[0][1], item[0][2])):
            lines.append(f"{char}\t{feature}\t{value}\t{reading}\t{weight}\n")
    data = (body + "".join(lines)).encode("utf-8")
    return f"velquor-polyphones 2 {len(lines)} {round(BONUS * SCALE)} {fnv1a64(data):016x}\n".encode("ascii") + data


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("output")
    parser.add_argument("--context", required=True, help="the velquor-polyphone-context program")
    parser.add_argument("--set", default=default_set())
    parser.add_argument("--data", help="data.dat (default: beside the context program)")
    parser.add_argument("--words", help="words.dat (default: beside the context program)")
    parser.add_argument("--list", action="store_true", help="write a decision list, not weights")
    args = parser.parse_args()
    beside = os.path.dirname(os.path.abspath(args.context))
    args.data = args.data or os.path.join(beside, "data.dat")
    args.words = args.words or os.path.join(beside, "words.dat")
    examples = instances(args.context, args.data, args.words, load_cases(args.set))
    if args.list:
        rules = train(examples)
        text, what = model_text(rules), f"{len(rules)} rules"
    else:
        model = train_weights(examples)
        text, what = weights_text(model), f"{sum(map(len, model.values()))} weights"
    with open(args.output, "wb") as f:
        f.write(text)
    print(f"{args.output}: {what}", file=sys.stderr)


if __name__ == "__main__":
    main()

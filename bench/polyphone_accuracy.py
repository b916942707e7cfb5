#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How often velquor-cli reads a hand-labelled polyphonic character right.

Usage: polyphone_accuracy.py [--cli PATH] [--set DIR] [--rule chars|words|both] [--misses N]

The set is a folder with dev.sent (one sentence per line, the labelled character between two
U+2581 marks) and dev.lb (its reading on the same line, e.g. le5; u: stands for v). Each sentence
is converted with `velquor-cli pinyin --tones` (and `--words` for the word-aware rule); the
answer's piece for the labelled character is compared with the label. The set is an evaluation
set: it is read from where it lies and never copied into the project.
"""
import argparse
import collections
import os
import subprocess
import sys

MARK = "\u2581"
SEP = "\u241f"  # a separator that running text does not hold, so pieces split cleanly


def load(folder):
    with open(os.path.join(folder, "dev.sent"), encoding="utf-8") as f:
        sentences = f.read().splitlines()
    with open(os.path.join(folder, "dev.lb"), encoding="utf-8") as f:
        labels = f.read().splitlines()
    cases = []
    for sentence, label in zip(sentences, labels):
        if sentence.count(MARK) != 2:
            continue
        before, char, after = sentence.split(MARK)
        if len(char) != 1:
            continue
        cases.append((before, char, after, label.strip().replace("u:", "v")))
    return cases


def convert(cli, extra, lines):
    text = "".join(line + "\n" for line in lines)
    out = subprocess.run([cli, "pinyin", "--tones", "--sep", SEP, *extra], input=text.encode("utf-8"),
                         capture_output=True, check=True).stdout.decode("utf-8")
    answers = out.split("\n")[:-1]
    if len(answers) != len(lines):
        sys.exit(f"velquor-cli gave {len(answers)} lines for {len(lines)}")
    return answers


def accuracy(cli, extra, cases, misses):
    # The piece of the labelled character is the one after as many pieces as its prefix makes.
    lines = []
    for before, char, after, _ in cases:
        lines += [before, before + char + after]
    answers = convert(cli, extra, lines)
    right, wrong = 0, collections.Counter()
    for k, (before, char, _, label) in enumerate(cases):
        prefix, whole = answers[2 * k], answers[2 * k + 1]
        index = len(prefix.split(SEP)) if prefix else 0
        pieces = whole.split(SEP)
        got = pieces[index] if index < len(pieces) else ""
        if got == label:
            right += 1
        else:
            wrong[(char, label, got)] += 1
    for (char, label, got), n in wrong.most_common(misses):
        print(f"    {n:4}  {char} {label} read as {got}")
    return right, len(cases)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "bin", "velquor-cli"))
    parser.add_argument("--set", default=os.path.join(here, "..", "..", "shared", "polyphones"))
    parser.add_argument("--rule", choices=["chars", "words", "both"], default="chars")
    parser.add_argument("--misses", type=int, default=0, help="show the N most common misreadings")
    args = parser.parse_args()
    cases = load(args.set)
    rules = {"chars": [("per character", [])], "words": [("word-aware", ["--words"])]}
    rules["both"] = rules["chars"] + rules["words"]
    for name, extra in rules[args.rule]:
        right, total = accuracy(args.cli, extra, cases, args.misses)
        print(f"{name}: {right} of {total} labelled characters read right ({100 * right / total:.2f}%)")


if __name__ == "__main__":
    main()

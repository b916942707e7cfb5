#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How often velquor-cli reads a hand-labelled polyphonic character right.

Usage: polyphone_accuracy.py [--cli PATH] [--context PATH] [--set DIR] [--rule chars|words|both]
                             [--misses N] [--list]

The set is a folder with dev.sent (one sentence per line, the labelled character between two
U+2581 marks) and dev.lb (its reading on the same line, e.g. le5; u: stands for v). Each sentence
is converted with `velquor-cli pinyin --tones` (and `--words` for the word-aware rule); the
answer's piece for the labelled character is compared with the label. The set is read from
where it lies and never copied into the project.

The shipped polyphone model (data/polyphone-model.txt) was learned from these sentences, so
velquor-cli --words is never scored on them. The word-aware rule is measured with
velquor-polyphone-context (the same conversion, built beside velquor-cli): once without a model
(the dictionary alone, the figure before the model) and by 5-fold cross-validation. Fold k holds
the sentences whose line number, counted from 0 in dev.sent, is k modulo 5; a model is trained by
tools/mkpolyphones.py on the other four folds and scores fold k; the figure is the share of all
sentences read right, each scored by the model that did not see it. The model is the weighted one
the program ships, or with --list the decision list.
"""
import argparse
import collections
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import mkpolyphones  # noqa: E402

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


def cross_validated(context, data, words, misses, folds=5, as_list=False):
    """The 5-fold figure of the word-aware rule and the figure of the dictionary alone."""
    cases = mkpolyphones.load_cases(context["set"])
    texts = [b + c + a for _, b, c, a, _ in cases]
    plain = mkpolyphones.convert(context["program"], data, words, texts)
    before = sum(mkpolyphones.reading_at(p, len(c[1])) == c[4] for c, p in zip(cases, plain))
    examples = {}
    for case, pieces in zip(cases, plain):
        found = mkpolyphones.instance(pieces, len(case[1]))
        if found:
            examples[case[0]] = (*found, mkpolyphones.as_learned(case[4], found[1], found[2]))
    right, wrong = 0, collections.Counter()
    with tempfile.TemporaryDirectory() as folder:
        for fold in range(folds):
            training = [e for k, e in examples.items() if k % folds != fold]
            text = (mkpolyphones.model_text(mkpolyphones.train(training)) if as_list
                    else mkpolyphones.weights_text(mkpolyphones.train_weights(training)))
            model = os.path.join(folder, f"fold{fold}.txt")
            with open(model, "wb") as f:
                f.write(text)
            held_out = [c for c in cases if c[0] % folds == fold]
            converted = mkpolyphones.convert(context["program"], data, words,
                                             [b + c + a for _, b, c, a, _ in held_out], model)
            for (_, before_text, char, _, label), pieces in zip(held_out, converted):
                got = mkpolyphones.reading_at(pieces, len(before_text))
                if got == label:
                    right += 1
                else:
                    wrong[(char, label, got)] += 1
    for (char, label, got), n in wrong.most_common(misses):
        print(f"    {n:4}  {char} {label} read as {got}")
    return before, right, len(cases)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "bin", "velquor-cli"))
    parser.add_argument("--context", default=os.path.join(here, "..", "build", "bin", "velquor-polyphone-context"))
    parser.add_argument("--set", default=mkpolyphones.default_set())
    parser.add_argument("--rule", choices=["chars", "words", "both"], default="both")
    parser.add_argument("--misses", type=int, default=0, help="show the N most common misreadings")
    parser.add_argument("--list", action="store_true", help="cross-validate the decision list, not the weights")
    args = parser.parse_args()
    cases = load(args.set)
    if args.rule in ("chars", "both"):
        right, total = accuracy(args.cli, [], cases, args.misses)
        print(f"per character: {right} of {total} labelled characters read right ({100 * right / total:.2f}%)")
    if args.rule in ("words", "both"):
        folder = os.path.dirname(os.path.abspath(args.cli))
        before, right, total = cross_validated({"program": args.context, "set": args.set},
                                               os.path.join(folder, "data.dat"), os.path.join(folder, "words.dat"),
                                               args.misses, as_list=args.list)
        print(f"word-aware, dictionary alone: {before} of {total} read right ({100 * before / total:.2f}%)")
        kind = "decision list" if args.list else "weights"
        print(f"word-aware with the model ({kind}), 5-fold cross-validated: {right} of {total} read right "
              f"({100 * right / total:.2f}%)")


if __name__ == "__main__":
    main()

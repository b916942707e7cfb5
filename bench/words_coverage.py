#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How much of the Chinese of real texts velquor-cli converts: the share of ideographs that get a
reading, with and without --words.

Usage: words_coverage.py [--cli PATH] [TEXT...]

The texts default to Debian's fortunes-zh: Tang poems (tang300) and the modern collection
(chinese), which mixes simplified and traditional characters. Every line is converted; an
ideograph that comes back unchanged in the answer was copied through, one that is gone got a
reading. Undecodable bytes are dropped first, so velquor-cli sees valid UTF-8.
"""
import argparse
import collections
import os
import subprocess

TEXTS = ["/usr/share/games/fortunes/tang300", "/usr/share/games/fortunes/chinese"]


def is_ideograph(ch):
    c = ord(ch)
    return (0x3400 <= c <= 0x4DBF or 0x4E00 <= c <= 0x9FFF or 0xF900 <= c <= 0xFAFF
            or 0x20000 <= c <= 0x3FFFF)


def ideographs(text):
    return collections.Counter(ch for ch in text if is_ideograph(ch))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=os.path.join(here, "..", "build", "bin", "velquor-cli"))
    parser.add_argument("texts", nargs="*", default=TEXTS)
    args = parser.parse_args()
    for path in args.texts:
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", errors="ignore")
        given = ideographs(text)
        total = sum(given.values())
        for rule, extra in [("per character", []), ("--words", ["--words"])]:
            out = subprocess.run([args.cli, "pinyin", *extra], input=text.encode("utf-8"),
                                 capture_output=True, check=True).stdout.decode("utf-8")
            copied = ideographs(out)
            missed = sum(copied.values())
            worst = " ".join(f"{ch}{n}" for ch, n in copied.most_common(8))
            print(f"{os.path.basename(path)} {rule}: {total - missed} of {total} Chinese characters "
                  f"converted ({100 * (total - missed) / total:.3f}%)" + (f"; copied: {worst}" if worst else ""))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Retrains the polyphone model and fails unless it equals data/polyphone-model.txt byte for byte.

Usage: model_regenerates.py CONTEXT_PROGRAM SET_DIR OUTPUT

The labelled sentences live outside the repository; where SET_DIR lacks them (a fresh clone) the
test is skipped (exit status 77) with a message saying so.
"""
import os
import subprocess
import sys

SKIPPED = 77


def main():
    context, folder, output = sys.argv[1:]
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(here, "..", "..")
    if not all(os.path.isfile(os.path.join(folder, name)) for name in ("dev.sent", "dev.lb")):
        print(f"skipped: no labelled sentences in {folder} (configure with -DVELQUOR_POLYPHONE_SET=DIR)")
        return SKIPPED
    subprocess.run([sys.executable, os.path.join(root, "tools", "mkpolyphones.py"), output, "--context", context,
                    "--set", folder], check=True)
    with open(output, "rb") as f:
        made = f.read()
    with open(os.path.join(root, "data", "polyphone-model.txt"), "rb") as f:
        committed = f.read()
    if made != committed:
        print("data/polyphone-model.txt is not what tools/mkpolyphones.py makes: retrain it")
        return 1
    print("polyphone-model.txt regenerates byte for byte")
    return 0


if __name__ == "__main__":
    sys.exit(main())

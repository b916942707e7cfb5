#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What pinyin's answers beside the text cost (--json, --ruby, --ruby-page, --above): the processor
time (user and system, of the whole process) on 1,000,000 characters of Debian's fortunes-zh, the
same text bench/options_bench.py uses, each next to the same conversion without it, both rules;
the median of 9 runs. Processor time rather than wall time, which a busy shared machine makes
swing by half. An option may cost at most twice its base: above that the script exits with 1.

Usage: bench/writers_bench.py [BUILD_DIR]"""

import glob
import os
import re
import resource
import statistics
import subprocess
import sys
import tempfile

OPTIONS = ["--json", "--ruby", "--ruby-page", "--above"]


def text_file(folder):
    parts = []
    for path in sorted(glob.glob("/usr/share/games/fortunes/*.u8")):
        raw = open(path, encoding="utf-8", errors="replace").read()
        raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)
        parts.append(" ".join(raw.replace("%", "").split()))
    unit = " ".join(parts).replace("。", "。\n")
    size = 1_000_000
    path = os.path.join(folder, "text.txt")
    open(path, "w", encoding="utf-8").write((unit * (size // len(unit) + 1))[:size - 1] + "\n")
    return path


def cpu_ms(cli, args, text):
    times = []
    for _ in range(9):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with open(text, "rb") as stdin:
            subprocess.run([cli, *args], stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        times.append((after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000)
    return statistics.median(times)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
    cli = os.path.join(build, "bin", "velquor-cli")
    slow = False
    with tempfile.TemporaryDirectory() as folder:
        text = text_file(folder)
        for base in (["pinyin"], ["pinyin", "--words"]):
            base_ms = cpu_ms(cli, base, text)
            print(f"{' '.join(base):40} {base_ms:8.1f} ms")
            for option in OPTIONS:
                ms = cpu_ms(cli, base + [option], text)
                ratio = ms / base_ms
                verdict = "  TOO SLOW" if ratio > 2 else ""
                slow = slow or ratio > 2
                print(f"  {option:38} {ms:8.1f} ms  {ratio:5.2f}x{verdict}")
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())

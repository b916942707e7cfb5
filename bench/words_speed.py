#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How fast word-aware conversion is next to `wc -m`, the floor (reading and decoding the text
once), on two texts of 1,000,000 characters: the characters of bench/cli_bench.sh (drawn with a
fixed seed from the dictionary's pinyin heads, with the punctuation of running text) and real
text, a mix of modern prose and Tang poems from Debian's fortunes-zh (`chinese` and `tang300`),
lines drawn with a fixed seed, three in ten given a Latin word or a number between two clauses.

Each figure is the median processor time (user and system, of the whole process) of RUNS runs
(default 9), the commands taking turns so that a machine that slows down slows them alike:
processor time rather than wall time, which a busy shared machine makes swing by half. Every
command runs on the same one processor, the first this script may use: on a shared machine two
processors can run at different speeds for minutes (one was seen a half slower than the other), and
commands taking turns tend to take turns between processors too, which tilts every ratio. Then the
peak memory of word-aware conversion of each text, and its start-up (a one-line text, the words
table and the model loaded) next to per-character start-up, the median of three times RUNS runs.

Usage: bench/words_speed.py [BUILD_DIR]   (a Release build; RUNS=21 for steadier figures)"""

import os
import random
import re
import statistics
import subprocess
import sys
import tempfile

FORTUNES = "/usr/share/games/fortunes"
SIZE = 1_000_000


def heads_text(data_file, path):
    raw = open(data_file, "rb").read().decode("gbk")
    field = raw[1:raw.index('"', 1)]
    heads = [c for c in field[0:68707:2] if not ("0" <= c <= "z")]
    rng = random.Random(1)
    out, total = [], 0
    while total < SIZE:
        n = min(rng.randint(40, 120), SIZE - total - 1)
        line = "".join(rng.choice("，。、") if rng.random() < 0.08 else rng.choice(heads) for _ in range(n))
        out.append(line + "\n")
        total += n + 1
    open(path, "w", encoding="utf-8").write("".join(out))


LATIN = ["Debian", "iPhone", "Linux", "GNU", "2024", "3.14", "OK", "don't", "Qt 6", "100%", "USB", "e-mail",
         "v1.2", "ＡＢＣ", "１２３"]


def mixed_text(path):
    lines = []
    for name in ("chinese", "tang300"):
        raw = open(os.path.join(FORTUNES, name), encoding="utf-8", errors="replace").read()
        raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)  # colour codes of some fortunes
        lines += [line.strip() for line in raw.splitlines() if line.strip() not in ("", "%")]
    rng = random.Random(7)
    out, total = [], 0
    while total < SIZE:
        line = rng.choice(lines)
        if rng.random() < 0.3:
            clauses = line.split("，")
            clauses.insert(rng.randrange(len(clauses) + 1), rng.choice(LATIN) + " " + str(rng.randint(0, 9999)))
            line = "，".join(clauses)
        n = min(len(line), SIZE - total - 1)
        out.append(line[:n] + "\n")
        total += n + 1
    open(path, "w", encoding="utf-8").write("".join(out))


def run(command, text):
    """Processor seconds and peak memory (KiB) of one whole run, its output thrown away."""
    stdin = open(text, "rb") if text else subprocess.DEVNULL
    try:
        child = subprocess.Popen(command, stdin=stdin, stdout=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
    finally:
        if text:
            stdin.close()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"words_speed: {' '.join(command)} failed")
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss


def medians(commands, text, runs):
    """The median processor seconds of each command, and the last run's peak memory, in turn."""
    seconds = [[] for _ in commands]
    peaks = [0] * len(commands)
    for _ in range(runs):
        for k, command in enumerate(commands):
            cpu, peaks[k] = run(command, text)
            seconds[k].append(cpu)
    return [statistics.median(s) for s in seconds], peaks


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "build")
    cli = os.path.join(build, "bin", "velquor-cli")
    runs = int(os.environ.get("RUNS", "9"))
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})  # the commands inherit it
    os.environ["LC_ALL"] = "C.UTF-8"  # wc -m counts characters, not bytes
    options = [[], ["--words"], ["--words", "--tones"], ["--words", "--marks"]]
    commands = [["wc", "-m"]] + [[cli, "pinyin"] + o for o in options]
    with tempfile.TemporaryDirectory() as work:
        texts = {"heads": os.path.join(work, "heads.txt"), "mixed": os.path.join(work, "mixed.txt")}
        heads_text(os.path.join(build, "bin", "data.dat"), texts["heads"])
        mixed_text(texts["mixed"])
        for name, text in texts.items():
            content = open(text, encoding="utf-8").read()
            print(f"{name}: {len(content)} characters in {content.count(chr(10))} lines; "
                  f"median processor time of {runs} runs")
            times, peaks = medians(commands, text, runs)
            for command, seconds in zip(commands, times):
                shown = " ".join(["velquor-cli"] + command[1:] if command[0] == cli else command)
                print(f"  {shown:36} {seconds * 1000:8.1f} ms  {seconds / times[0]:5.2f}x wc -m")
            print(f"  pinyin --words --tones peak memory: {peaks[3] / 1024:.1f} MiB")
    starts = 3 * runs
    (plain, words), _ = medians([[cli, "pinyin", "你好"], [cli, "pinyin", "--words", "你好"]], None, starts)
    print(f"start-up, median of {starts}: pinyin 你好 {plain * 1000:.1f} ms, "
          f"pinyin --words 你好 {words * 1000:.1f} ms: {words / plain:.2f}x")


if __name__ == "__main__":
    main()

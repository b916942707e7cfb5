#!/usr/bin/env python3
"""What each option of `velquor-cli pinyin` costs, on a text of 1,000,000 characters.

The text is Debian's fortunes-zh (prose and Tang and Song poems) in lines cut after each full
stop, repeated up to a million characters. Each option is timed next to the same conversion
without it, under both rules (per character, --words), as whole processes: runs of the two
alternate, so that a busy machine slows both alike, and the median processor time (user and
system, of the process alone) of each is kept, with the median wall time beside it. All run on one
processor: two processors of a shared machine can run at different speeds at the same time. An option that
reads by words whatever the rule (--names) has `pinyin --words` as its base. An option may
cost at most twice its base; a ratio above 2 is marked TOO SLOW and the script exits with 1.
Options the build does not take are skipped. The plain word-aware conversion with tone digits is
also shown against `wc -m` (the floor: reading and decoding the text once).

Given a second velquor-cli (a build of an older commit, say), the plain conversions are timed with
it too; their answers are compared, and where they differ the differing lines are counted.

Usage: bench/options_bench.py [BUILD_DIR] [OTHER_VELQUOR_CLI] [--runs N]
"""
import argparse
import glob
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

OPTIONS = ["--tones", "--marks", "--all", "--drop-other", "--sandhi", "--names", "--json", "--ruby",
           "--ruby-page", "--above", "--style first", "--style zhuyin", "--style initials",
           "--style finals", "--umlaut ü", "--all --sandhi --style zhuyin"]
# Options that read by words whatever the rule (--names reads the given name by words, as its help
# says): beside per-character conversion their base is `pinyin --words`, what they are made of;
# the ratio to per-character conversion is printed too, for information.
READS_BY_WORDS = {"--names"}


def make_text(path):
    parts = []
    for name in sorted(glob.glob("/usr/share/games/fortunes/*.u8")):
        raw = open(name, encoding="utf-8", errors="replace").read()
        raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)  # colour codes of some fortunes
        parts.append(" ".join(raw.replace("%", "").split()))
    unit = " ".join(parts).replace("。", "。\n")
    size = 1_000_000
    text = (unit * (size // len(unit) + 1))[:size - 1] + "\n"
    open(path, "w", encoding="utf-8").write(text)


def run_once(command, text, out=subprocess.DEVNULL):
    """Processor time (user and system) and wall time of one whole run, in milliseconds."""
    with open(text, "rb") as stdin:
        start = time.perf_counter()
        process = subprocess.Popen(command, stdin=stdin, stdout=out, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        error = process.stderr.read().decode(errors="replace")
        process.stderr.close()
    if status != 0:
        raise RuntimeError(f"{' '.join(command)} failed: {error.strip()}")
    return 1000 * (usage.ru_utime + usage.ru_stime), 1000 * wall


def compare(first, second, text, runs):
    """Median processor and wall times of two commands, their runs alternating."""
    times = {0: [], 1: []}
    for _ in range(runs):
        for k, command in enumerate((first, second)):
            times[k].append(run_once(command, text))
    return [(statistics.median(c for c, _ in times[k]), statistics.median(w for _, w in times[k]))
            for k in (0, 1)]


def takes(cli, option):
    return subprocess.run([cli, "pinyin", *option.split(), "你"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "build"))
    parser.add_argument("other", nargs="?")
    parser.add_argument("--runs", type=int, default=7)
    args = parser.parse_args()
    cli = os.path.join(args.build, "bin", "velquor-cli")
    os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})  # the commands inherit it
    slow = False
    with tempfile.TemporaryDirectory() as work:
        text = os.path.join(work, "text.txt")
        make_text(text)
        print(f"text: 1,000,000 characters in {sum(1 for _ in open(text, encoding='utf-8'))} lines; "
              f"median of {args.runs} runs, processor time (wall time)")
        (floor, floor_wall), (plain, plain_wall) = compare(
            ["wc", "-m"], [cli, "pinyin", "--words", "--tones"], text, args.runs)
        print(f"{'pinyin --words --tones':44} {plain:8.1f} ms ({plain_wall:.1f})  "
              f"{plain / floor:5.2f}x wc -m, {floor:.1f} ms ({floor_wall:.1f})")
        for base in (["pinyin"], ["pinyin", "--words"]):
            print(" ".join(base))
            for option in OPTIONS:
                if not takes(cli, option):
                    continue
                (b, b_wall), (o, o_wall) = compare([cli, *base], [cli, *base, *option.split()], text, args.runs)
                note = ""
                if option in READS_BY_WORDS and "--words" not in base:
                    per_character = b
                    (b, b_wall), (o, o_wall) = compare([cli, "pinyin", "--words"], [cli, *base, *option.split()],
                                                       text, args.runs)
                    note = f" (pinyin --words; {o / per_character:.2f}x pinyin)"
                verdict = "  TOO SLOW" if o > 2 * b else ""
                slow = slow or bool(verdict)
                print(f"  {option:42} {o:8.1f} ms ({o_wall:.1f}) against {b:.1f} ms ({b_wall:.1f}): "
                      f"{o / b:5.2f}x{verdict}{note}")
        if args.other:
            for run in (["pinyin"], ["pinyin", "--words"], ["pinyin", "--words", "--tones"]):
                (new, new_wall), (old, old_wall) = compare([cli, *run], [args.other, *run], text, args.runs)
                answers = []
                for program in (cli, args.other):
                    with open(os.path.join(work, "answer"), "wb") as out:
                        run_once([program, *run], text, out)
                    answers.append(open(os.path.join(work, "answer"), "rb").read().split(b"\n"))
                differ = sum(1 for a, b in zip(*answers) if a != b) + abs(len(answers[0]) - len(answers[1]))
                print(f"{' '.join(run):44} {new:8.1f} ms ({new_wall:.1f}), the other build {old:.1f} ms "
                      f"({old_wall:.1f}): {new / old:5.2f}x; {differ} lines answered otherwise")
    return 1 if slow else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env bash
# Whole-process timing of velquor-cli pinyin with a user dictionary (--dict) and with names
# (--names), each next to the same conversion without it, on a million characters: the median of
# 7 runs and the ratio. The text is characters drawn with a fixed seed from the dictionary's own
# pinyin heads, with punctuation, and one piece in twenty a word of the user dictionary; the
# dictionary is 5,000 words and 200 single characters of the words table, read in tone marks. The
# names are a surname (single or compound, from data/surnames.txt) and one or two characters, a
# name a line, a million characters in all.
# Usage: bench/dict_names_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$build/bin/data.dat" "$here/../data/words.txt" "$here/../data/surnames.txt" "$work" <<'PY'
import random, sys
data, words_file, surnames_file, work = sys.argv[1:]
raw = open(data, "rb").read().decode("gbk")
field = raw[1:raw.index('"', 1)]
heads = [c for c in field[0:68707:2] if not ("0" <= c <= "z")]
rng = random.Random(1)
entries = [line.split("\t")[:2] for line in open(words_file, encoding="utf-8")
           if not line.startswith("#") and "\t" in line and not line.startswith("unknown-cost")]
longer = [e for e in entries if len(e[0]) >= 2]
single = [e for e in entries if len(e[0]) == 1]
chosen = rng.sample(longer, 5000) + rng.sample(single, 200)
with open(f"{work}/dict.txt", "w", encoding="utf-8") as f:
    f.write("# a benchmark's user dictionary\n")
    for word, reading in chosen:
        f.write(f"{word} {reading}\n")
out, total = [], 0
while total < 1_000_000:
    n = rng.randint(40, 120)
    line = ""
    while len(line) < n:
        r = rng.random()
        line += rng.choice(chosen[:5000])[0] if r < 0.05 else rng.choice("，。、") if r < 0.13 else rng.choice(heads)
    out.append(line + "\n")
    total += len(line) + 1
open(f"{work}/text.txt", "w", encoding="utf-8").write("".join(out))
surnames = [line.split()[0] for line in open(surnames_file, encoding="utf-8")
            if line.strip() and not line.startswith("#")]
names, total = [], 0
while total < 1_000_000:
    name = rng.choice(surnames) + "".join(rng.choice(heads) for _ in range(rng.randint(1, 2)))
    names.append(name + "\n")
    total += len(name) + 1
open(f"{work}/names.txt", "w", encoding="utf-8").write("".join(names))
PY

median() {  # input command... : the median wall time of 7 runs, in milliseconds
  local input=$1 times=()
  shift
  for _ in $(seq 7); do
    local start end
    start=$(date +%s%N)
    "$@" < "$input" > /dev/null
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 4p | awk '{printf "%.1f", $1 / 1000}'
}
compare() {  # input "options without" "options with"
  local without with
  without=$(median "$1" "$cli" pinyin $2)
  with=$(median "$1" "$cli" pinyin $3)
  printf '%-44s %8s ms, without it %8s ms: %.2fx\n' "pinyin ${3//$work\//}" "$with" "$without" \
    "$(awk -v a="$with" -v b="$without" 'BEGIN{print a/b}')"
}
echo "text: $(LC_ALL=C.UTF-8 wc -m < "$work/text.txt") characters; names: $(wc -l < "$work/names.txt") names, $(LC_ALL=C.UTF-8 wc -m < "$work/names.txt") characters"
compare "$work/text.txt" "--words" "--words --dict $work/dict.txt"
compare "$work/text.txt" "" "--dict $work/dict.txt"
compare "$work/names.txt" "--words" "--names"
compare "$work/names.txt" "--words" "--names --dict $work/dict.txt"

#!/usr/bin/env bash
# Whole-process timing of velquor-cli match over 1,000,000 lines of names, next to the plain
# per-character conversion (velquor-cli pinyin) of the same file: the goal is match within 2x of
# it. The names are drawn with a fixed seed from the dictionary's own characters: a surname from
# the hundred commonest single surnames of the table's heads, then one or two given characters,
# with one line in twenty holding a Latin name or a number beside it. Prints the median of 9 runs
# of each command and its ratio to pinyin, and checks that the matching lines are those a plain
# reference (Python, over every reading in data.dat) finds for a simple query.
# Usage: bench/match_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
names=$(mktemp --suffix=.txt)
trap 'rm -f "$names"' EXIT

python3 - "$build/bin/data.dat" "$names" <<'PY'
import random, sys
raw = open(sys.argv[1], "rb").read().decode("gbk")
field = raw[1:raw.index('"', 1)]
heads, seen = [], set()
for c in field[0:68707:2]:
    if not ("0" <= c <= "z") and c not in seen:
        seen.add(c)
        heads.append(c)
# The table lists the commonest characters of each syllable first; the first third of the heads
# stand for the characters names are written with.
common = heads[: len(heads) // 3]
rng = random.Random(7)
surnames = rng.sample(common, 100)
lines = []
for i in range(1_000_000):
    name = rng.choice(surnames) + "".join(rng.choice(common) for _ in range(rng.randint(1, 2)))
    if i % 20 == 0:
        name += rng.choice([" Li", " 2024", " (Tom)", " A组"])
    lines.append(name + "\n")
open(sys.argv[2], "w", encoding="utf-8").write("".join(lines))
PY

median() {  # command... : the median wall time of 9 runs over the names, in milliseconds
  local times=()
  for _ in $(seq 9); do
    local start end
    start=$(date +%s%N)
    "$@" < "$names" > /dev/null || [ $? -eq 1 ]
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 5p | awk '{printf "%.1f", $1 / 1000}'
}

echo "names: $(wc -l < "$names") lines, $(wc -c < "$names") bytes"
plain=$(median "$cli" pinyin)
printf '%-40s %8s ms\n' "pinyin" "$plain"
for query in "zw" "zhangwei" "wang x" "li3 m" "zhqiang"; do
  for options in "" "-o" "--color=always"; do
    # shellcheck disable=SC2086
    ms=$(median "$cli" match $options "$query")
    printf '%-40s %8s ms  %5.2fx pinyin\n' "match $options '$query'" "$ms" \
      "$(awk -v a="$ms" -v b="$plain" 'BEGIN{print a/b}')"
  done
done

# The lines found for a query of first letters, against a plain reading of the table: every
# reading of each character, a run of two characters whose readings start with z and w.
python3 - "$build/bin/data.dat" "$names" "$cli" <<'PY'
import subprocess, sys
raw = open(sys.argv[1], "rb").read().decode("gbk")
field = raw[1:raw.index('"', 1)]
table = field[0:68707:2]
readings = {}
i = 0
while i < len(table):
    c = table[i]
    j = i + 1
    while j < len(table) and "0" <= table[j] <= "z":
        j += 1
    readings.setdefault(c, set()).add(table[i + 1:j].rstrip("12345"))
    i = j
def starts(c, letter):
    return any(r.startswith(letter) for r in readings.get(c, ()))
want = [line for line in open(sys.argv[2], encoding="utf-8").read().splitlines()
        if any(starts(a, "z") and starts(b, "w") for a, b in zip(line, line[1:]))]
got = subprocess.run([sys.argv[3], "match", "zw", sys.argv[2]], capture_output=True, text=True).stdout.splitlines()
print(f"match zw: {len(got)} lines, the reference {len(want)}: {'the same' if got == want else 'DIFFERENT'}")
sys.exit(0 if got == want else 1)
PY

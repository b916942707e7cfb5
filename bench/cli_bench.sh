#!/usr/bin/env bash
# Whole-process timing of velquor-cli on a 1,000,000-character Chinese text, next to `wc -m` on
# the same file (the floor: reading and decoding the text once). Prints the median of 9 runs; then
# the peak memory of the word-aware conversion of that text, and the median of 21 runs of the
# per-character and word-aware conversions of one short text, loading included, with their ratio.
# Usage: bench/cli_bench.sh [BUILD_DIR]
set -euo pipefail
export LC_ALL=C.UTF-8  # wc -m counts characters, not bytes
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
text=$(mktemp --suffix=.txt)
trap 'rm -f "$text"' EXIT

# Characters drawn with a fixed seed from the dictionary's own pinyin heads, with the punctuation
# of running text, in lines of 40 to 120 characters; lines ends included, 1,000,000 characters.
python3 - "$build/bin/data.dat" "$text" <<'PY'
import random, sys
raw = open(sys.argv[1], "rb").read().decode("gbk")
field = raw[1:raw.index('"', 1)]
heads = [c for c in field[0:68707:2] if not ("0" <= c <= "z")]
rng = random.Random(1)
out, total = [], 0
while total < 1_000_000:
    n = min(rng.randint(40, 120), 1_000_000 - total - 1)
    line = "".join(rng.choice("，。、") if rng.random() < 0.08 else rng.choice(heads) for _ in range(n))
    out.append(line + "\n")
    total += n + 1
open(sys.argv[2], "w", encoding="utf-8").write("".join(out))
PY

median() {  # command... : prints the median wall time of 9 runs in milliseconds
  local times=()
  for _ in $(seq 9); do
    local start end
    start=$(date +%s%N)
    "$@" < "$text" > /dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 5p | awk '{printf "%.1f", $1 / 1000}'
}

echo "text: $(wc -m < "$text") characters, $(wc -c < "$text") bytes"
floor=$(median wc -m)
for run in "wc -m" "$cli pinyin" "$cli pinyin --words" "$cli strokes --each"; do
  ms=$(median $run)
  printf '%-28s %8s ms  %5.2fx wc -m\n' "${run##*/}" "$ms" "$(awk -v a="$ms" -v b="$floor" 'BEGIN{print a/b}')"
done

peak=$( { /usr/bin/time -f %M "$cli" pinyin --words < "$text" > /dev/null; } 2>&1 )
echo "pinyin --words peak memory: $((peak / 1024)) MB"
start_up() {  # options... : the median wall time of 21 whole runs on a short text, in microseconds
  local times=()
  for _ in $(seq 21); do
    local start end
    start=$(date +%s%N)
    "$cli" pinyin "$@" 你好 > /dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 11p
}
# Start-up with the words table (mapped, its checksum verified) against per-character start-up.
plain=$(start_up)
words=$(start_up --words)
printf 'pinyin 你好: %.1f ms; pinyin --words 你好: %.1f ms, %.2fx (median of 21, whole process)\n' \
  "$(awk -v a="$plain" 'BEGIN{print a/1000}')" "$(awk -v a="$words" 'BEGIN{print a/1000}')" \
  "$(awk -v a="$words" -v b="$plain" 'BEGIN{print a/b}')"

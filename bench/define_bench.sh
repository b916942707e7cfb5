#!/usr/bin/env bash
# Whole-process timing of velquor-cli define next to `velquor-cli pinyin 你好` (loading data.dat and
# converting two characters), as a user or a script starts them: the median of 21 runs of each,
# and the ratio; then the peak memory (maximum resident set) of each define query.
# Goals: define 银行 within 2x of pinyin 你好, an English query over all entries within 3x, peak
# memory under 32 MB. Measure a Release build.
# Usage: bench/define_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli

median() {  # command... : the median wall time of 21 runs, in milliseconds
  local times=() start end
  for _ in $(seq 21); do
    start=$(date +%s%N)
    "$@" > /dev/null || [ $? -eq 1 ]
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 11p | awk '{printf "%.2f", $1 / 1000}'
}

base=$(median "$cli" pinyin 你好)
printf '%-40s %8s ms\n' "pinyin 你好" "$base"
for query in "define 银行" "define 行" "define --containing 行" "define --english bank" \
             "define --pinyin yinhang" "define --json 银行"; do
  read -ra words <<< "$query"
  ms=$(median "$cli" "${words[@]}")
  peak=$( { /usr/bin/time -f %M "$cli" "${words[@]}" > /dev/null; } 2>&1 | tail -1)
  printf '%-40s %8s ms  %5.2fx pinyin 你好  peak %5.1f MB\n' "$query" "$ms" \
    "$(awk -v a="$ms" -v b="$base" 'BEGIN{print a/b}')" "$(awk -v k="$peak" 'BEGIN{print k/1024}')"
done

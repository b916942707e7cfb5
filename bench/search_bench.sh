#!/usr/bin/env bash
# Whole-process timing of velquor-cli search over 1,000 queries of two syllables on standard
# input (drawn with a fixed seed from common syllables), next to 1,000 queries of one syllable:
# processor time and peak memory from /usr/bin/time.
# Usage: bench/search_bench.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import random, sys
syllables = "ni hao bei jing shi zhong guo ren min da xue yin hang xi an chong qing".split()
rng = random.Random(1)
open(f"{sys.argv[1]}/two.txt", "w").write("".join(f"{rng.choice(syllables)} {rng.choice(syllables)}\n" for _ in range(1000)))
open(f"{sys.argv[1]}/one.txt", "w").write("".join(f"{rng.choice(syllables)}\n" for _ in range(1000)))
PY

for queries in one two; do
  usage=$( { /usr/bin/time -f '%U %S %M' "$cli" search < "$work/$queries.txt" > /dev/null || [ $? -eq 1 ]; } 2>&1 )
  read -r user system peak <<< "$(tail -n 1 <<< "$usage")"  # after "Command exited with ..." when nothing was found
  printf '1,000 queries of %s syllable(s): %.2f s processor time, %d MB peak\n' \
    "$([ $queries = one ] && echo 1 || echo 2)" "$(awk -v u="$user" -v s="$system" 'BEGIN{print u+s}')" $((peak / 1024))
done

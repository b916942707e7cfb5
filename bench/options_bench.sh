#!/usr/bin/env bash
# What each option of `velquor-cli pinyin` costs: whole-process wall time on a text of 1,000,000
# characters (Debian's fortunes-zh, prose and Tang and Song poems, in lines cut after each full
# stop), each option next to the same conversion without it, both rules. An option may cost at
# most twice its base; a ratio above 2 is marked TOO SLOW and the script exits with 1. Options the
# build does not know (its --help does not name them) are skipped. The plain word-aware conversion
# with tone digits is also shown against `wc -m`, the floor (reading and decoding the text once).
# Given a second velquor-cli (a build of an older commit, say), the plain conversions are timed
# with it too, and their answers must be byte for byte the first build's.
# Usage: bench/options_bench.sh [BUILD_DIR] [OTHER_VELQUOR_CLI]
set -euo pipefail
shopt -s inherit_errexit  # a run that fails stops the benchmark
export LC_ALL=C.UTF-8  # wc -m counts characters, not bytes
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
other=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/text.txt" <<'PY'
import glob, re, sys
parts = []
for path in sorted(glob.glob("/usr/share/games/fortunes/*.u8")):
    raw = open(path, encoding="utf-8", errors="replace").read()
    raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)  # colour codes of some fortunes
    parts.append(" ".join(raw.replace("%", "").split()))
unit = " ".join(parts).replace("。", "。\n")
size = 1_000_000
text = (unit * (size // len(unit) + 1))[:size - 1] + "\n"
open(sys.argv[1], "w", encoding="utf-8").write(text)
PY
text=$work/text.txt
echo "text: $(wc -m < "$text") characters in $(wc -l < "$text") lines"

median() {  # command... : the median wall time of 5 runs, in milliseconds
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s%N)
    "$@" < "$text" > /dev/null
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p | awk '{printf "%.1f", $1 / 1000}'
}

help=$("$cli" --help)
known() {  # option: whether --help names it
  grep -q -e "$1" <<< "$help"
}

floor=$(median wc -m)
ms=$(median "$cli" pinyin --words --tones)
printf '%-44s %8s ms  %5.2fx wc -m (%s ms)\n' "pinyin --words --tones" "$ms" \
  "$(awk -v a="$ms" -v b="$floor" 'BEGIN{print a/b}')" "$floor"

slow=0
for base in "pinyin" "pinyin --words"; do
  base_ms=$(median "$cli" $base)
  printf '%-44s %8s ms\n' "$base" "$base_ms"
  for option in "--tones" "--marks" "--all" "--drop-other" "--sandhi" "--names" "--json" "--ruby" \
                "--ruby-page" "--above" "--style first" "--style zhuyin" "--style initials" \
                "--style finals"; do
    known "${option%% *}" || continue
    ms=$(median "$cli" $base $option)
    ratio=$(awk -v a="$ms" -v b="$base_ms" 'BEGIN{printf "%.2f", a/b}')
    verdict=""
    if awk -v r="$ratio" 'BEGIN{exit !(r > 2)}'; then verdict="  TOO SLOW"; slow=1; fi
    printf '  %-42s %8s ms  %5sx%s\n' "$option" "$ms" "$ratio" "$verdict"
  done
done

if [[ -n $other ]]; then
  for run in "pinyin" "pinyin --words" "pinyin --words --tones"; do
    ms=$(median "$cli" $run)
    other_ms=$(median "$other" $run)
    "$cli" $run < "$text" > "$work/answer"
    "$other" $run < "$text" > "$work/other-answer"
    same="the same answer"
    cmp -s "$work/answer" "$work/other-answer" || { same="ANSWERS DIFFER"; slow=1; }
    printf '%-44s %8s ms, the other build %8s ms: %s\n' "$run" "$ms" "$other_ms" "$same"
  done
fi
exit $slow

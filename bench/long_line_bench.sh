#!/usr/bin/env bash
# Peak memory and time of velquor-cli on a 50 MB file without a single line break (text scraped
# from the web often comes so), next to the same text in ordinary lines, for the per-character
# conversion, the word-aware conversion and the stroke count. The text is Debian's fortunes-zh
# (prose and Tang and Song poems), its line breaks taken out, repeated up to 50 MB. Given a second
# velquor-cli (another build, say of an older commit), it is measured on the long line too, and
# its answers must be byte for byte those of the first.
# Usage: bench/long_line_bench.sh [BUILD_DIR] [OTHER_VELQUOR_CLI]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
other=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work" <<'PY'
import glob, re, sys
text = []
for path in sorted(glob.glob("/usr/share/games/fortunes/*.u8")):
    raw = open(path, encoding="utf-8", errors="replace").read()
    raw = re.sub(r"\x1b\[[0-9;]*m", "", raw)  # colour codes of some fortunes
    text.append("".join(raw.replace("%", "").split()))
unit = "".join(text)
size = 50 * 1000 * 1000
line = (unit * (size // len(unit.encode()) + 1)).encode()[:size].decode(errors="ignore")
open(sys.argv[1] + "/one-line.txt", "w", encoding="utf-8").write(line)
# The same text in ordinary lines: a line break after each full stop.
open(sys.argv[1] + "/lines.txt", "w", encoding="utf-8").write(line.replace("。", "。\n") + "\n")
PY
echo "text: $(wc -c < "$work/one-line.txt") bytes in one line; the same in $(wc -l < "$work/lines.txt") lines"

# measure LABEL INPUT OUTPUT PROGRAM ARGS...: prints the wall time, the processor time (user and
# system) and the peak resident memory of one run, and keeps the answer in OUTPUT.
measure() {
  local label=$1 input=$2 out=$3
  shift 3
  local figures
  figures=$( { /usr/bin/time -f '%e %U %S %M' "$@" < "$input" > "$out"; } 2>&1 | tail -1)
  read -r wall user system kb <<< "$figures"
  printf '%-40s %7.2f s wall %7.2f s cpu %8.1f MB\n' "$label" "$wall" \
    "$(awk -v u="$user" -v s="$system" 'BEGIN{print u+s}')" "$(awk -v k="$kb" 'BEGIN{print k/1024}')"
}

for rule in "pinyin" "pinyin --words" "strokes --each"; do
  measure "$rule, one 50 MB line" "$work/one-line.txt" "$work/answer" $cli $rule
  measure "$rule, the same text in lines" "$work/lines.txt" /dev/null $cli $rule
  if [[ -n $other ]]; then
    measure "$rule, one line, the other build" "$work/one-line.txt" "$work/other-answer" "$other" $rule
    if cmp -s "$work/answer" "$work/other-answer"; then
      echo "  the same answer, byte for byte"
    else
      echo "  the answers differ"
    fi
  fi
done

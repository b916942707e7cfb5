#!/usr/bin/env bash
# Word-aware conversion against pinyin-pro (npm), a widely used JavaScript converter, on the same
# text: `velquor-cli pinyin --words --tones` and pinyin-pro's pinyin() with tone digits, line by
# line, each as a whole process, the two taking turns: the median of 5 runs of its wall time and
# of its processor time (user and system, the steadier figure on a shared machine). pinyin-pro's own conversion time
# without node's start-up and file reading (wall, median of its 5 runs) is shown too, the figure
# most in its favour. Two texts of 1,000,000 characters: Debian's fortunes-zh (modern prose, Tang and Song
# poems, punctuation and Latin, in lines cut after each full stop), and the characters of
# cli_bench.sh (drawn with a fixed seed from the dictionary's pinyin heads).
# pinyin-pro is installed once into the cache (PINYIN_PRO_DIR, default
# ~/.cache/velquor/pinyin-pro-VERSION) with npm, at a fixed version; only npm's checked
# download runs, no install script. Both run on the same one processor, the first this script may
# use: two processors of a shared machine can run at different speeds at the same time.
# Usage: bench/pinyin_pro_bench.sh [BUILD_DIR]
set -euo pipefail
shopt -s inherit_errexit  # a run that fails stops the benchmark
export LC_ALL=C.UTF-8
taskset -cp "$(python3 -c 'import os; print(min(os.sched_getaffinity(0)))')" $$ > /dev/null  # children inherit it
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
cli=$build/bin/velquor-cli
version=3.29.5
pro=${PINYIN_PRO_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/velquor/pinyin-pro-$version}
if [ ! -f "$pro/node_modules/pinyin-pro/package.json" ]; then
  mkdir -p "$pro"
  npm install --prefix "$pro" --no-audit --no-fund --ignore-scripts --no-save "pinyin-pro@$version" > /dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/fortunes.txt" <<'PY'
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
python3 - "$build/bin/data.dat" "$work/heads.txt" <<'PY'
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

# pinyin-pro over standard input, a line at a time, as velquor-cli reads it; its conversion time
# in milliseconds goes to the file named by its argument.
cat > "$work/pro.js" <<'JS'
const { pinyin } = require("pinyin-pro");
const fs = require("fs");
const lines = fs.readFileSync(0, "utf8").split("\n");
const start = process.hrtime.bigint();
const out = lines.map((line) => pinyin(line, { toneType: "num" }));
const ms = Number(process.hrtime.bigint() - start) / 1e6;
fs.writeFileSync(1, out.join("\n"));
fs.writeFileSync(process.argv[2], ms.toFixed(1));
JS

# text: velquor-cli's and pinyin-pro's medians of 5 runs each, wall and processor time, in
# milliseconds: ours_wall ours_cpu theirs_wall theirs_cpu. The two take turns, so that a machine
# whose speed swings from one minute to the next (a shared host does) slows both alike. Each run's
# time is taken from the kernel's accounting of the finished child (wait4), to the microsecond:
# /usr/bin/time prints hundredths of a second, a step of an eighth of velquor-cli's run.
in_turns() {
  NODE_PATH=$pro/node_modules python3 - "$1" "$cli" "$work/pro.js" "$work/ms" <<'PY'
import os, statistics, subprocess, sys, time
text, cli, script, ms = sys.argv[1:]
commands = [[cli, "pinyin", "--words", "--tones"], ["node", script, ms]]
walls, cpus = [[], []], [[], []]
for _ in range(5):
    for k, command in enumerate(commands):
        with open(text, "rb") as stdin:
            start = time.monotonic()
            child = subprocess.Popen(command, stdin=stdin, stdout=subprocess.DEVNULL)
            _, status, usage = os.wait4(child.pid, 0)
            walls[k].append((time.monotonic() - start) * 1000)
        if os.waitstatus_to_exitcode(status) != 0:
            sys.exit(f"pinyin_pro_bench: {' '.join(command)} failed")
        cpus[k].append((usage.ru_utime + usage.ru_stime) * 1000)
print(" ".join(f"{statistics.median(walls[k]):.0f} {statistics.median(cpus[k]):.0f}" for k in range(2)))
PY
}

pro_inside() {  # text: the median of pinyin-pro's own conversion time over 5 runs
  local times=()
  for _ in 1 2 3 4 5; do
    NODE_PATH=$pro/node_modules node "$work/pro.js" "$work/ms" < "$1" > /dev/null
    times+=("$(cat "$work/ms")")
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN{printf "%.1f", a/b}'; }

echo "pinyin-pro $version, node $(node --version); wall and processor (user + system) times"
for name in fortunes heads; do
  text=$work/$name.txt
  read -r ours ours_cpu theirs theirs_cpu <<< "$(in_turns "$text")"
  inside=$(pro_inside "$text")
  echo "$name: $(wc -m < "$text") characters in $(wc -l < "$text") lines"
  printf '  %-36s %8s ms wall %8s ms processor\n' "velquor-cli pinyin --words --tones" "$ours" "$ours_cpu"
  printf '  %-36s %8s ms wall %8s ms processor  %5sx, %5sx velquor-cli\n' "pinyin-pro, whole process" "$theirs" \
    "$theirs_cpu" "$(ratio "$theirs" "$ours")" "$(ratio "$theirs_cpu" "$ours_cpu")"
  printf '  %-36s %8s ms wall %22s %5sx velquor-cli (wall)\n' "pinyin-pro, its conversion alone" "$inside" "" \
    "$(ratio "$inside" "$ours")"
done

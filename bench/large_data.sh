#!/usr/bin/env bash
# Loads a 200 MB data file with velquor-cli and reports the time and the peak memory, against the
# file's size: the real field, then its stroke table repeated to 200 MB (GBK, two bytes a
# character). Usage: bench/large_data.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
big=$(mktemp --suffix=.dat)
trap 'rm -f "$big"' EXIT
python3 - "$build/bin/data.dat" "$big" <<'PY'
import sys
raw = open(sys.argv[1], "rb").read()
field = raw[1:raw.index(b'"', 1)]
tail = field[field.index(b'"') if b'"' in field else len(field) - 60000:]
with open(sys.argv[2], "wb") as out:
    out.write(b'"' + field)
    written = len(field) + 1
    while written < 200 * 1000 * 1000:
        out.write(tail)
        written += len(tail)
    out.write(b'"\r\n')
PY
python3 - "$build/bin/velquor-cli" "$big" <<'PY'
import os, resource, subprocess, sys, time
size = os.path.getsize(sys.argv[2])
start = time.monotonic()
result = subprocess.run([sys.argv[1], "strokes", "--data", sys.argv[2], "中国"], capture_output=True, text=True)
seconds = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
print(f"data file {size / 1e6:.0f} MB: answer {result.stdout.strip()!r}, exit {result.returncode}, "
      f"{seconds:.2f} s, peak memory {peak / 1e6:.0f} MB = {peak / size:.1f}x the file")
PY

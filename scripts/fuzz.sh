#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under ASan + UBSan and runs each for a bounded time.
# A finding stops with its input saved under build/fuzz/findings/: add that file to
# tests/fuzz/corpus/<target>/ with the fix, and it runs in every test build from then on.
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build/fuzz
CXX=clang++ cmake -S . -B $build -G Ninja -DVELQUOR_FUZZ=ON -DVELQUOR_SANITIZE=ON \
  -DVELQUOR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build $build
mkdir -p $build/findings

# A library without coverage instrumentation is a blind spot: the fuzzer cannot tell which of its
# branches an input reached. Every static library of the build must carry it.
while IFS= read -r library; do
  symbols=$(nm "$library" 2> /dev/null || true)
  if [[ $symbols != *__sanitizer_cov* ]]; then
    echo "$library has no coverage instrumentation"
    exit 1
  fi
  echo "instrumented: ${library#$build/}"
done < <(find $build -name '*.a')

for target in readin lookups cli words definitions match json_writer ruby_writer user_words notation; do
  work=$(mktemp -d)
  cp tests/fuzz/corpus/$target/* "$work/"
  max_len=4096
  if [ $target = readin ]; then
    cp data/data.dat "$work/"   # a real file, taken whole
    max_len=200000
  fi
  echo "fuzzing $target for ${seconds}s"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      $build/bin/fuzz_$target "$work" -max_total_time="$seconds" -max_len=$max_len \
      -artifact_prefix=$build/findings/$target- -print_final_stats=1 > $build/findings/$target.log 2>&1; then
    tail -n 40 $build/findings/$target.log
    echo "fuzz_$target found a failure; its input is in $build/findings/"
    rm -rf "$work"
    exit 1
  fi
  # The last status line holds the coverage reached (cov: edges, ft: features); the final
  # statistics the number of inputs run.
  log=$(< $build/findings/$target.log)
  status=$(grep -E '^#[0-9]+.*cov: ' <<< "$log" | tail -n 1)
  runs=$(grep -E '^stat::number_of_executed_units' <<< "$log")
  echo "fuzz_$target: ${runs##*: } inputs in ${seconds}s; last status: $status"
  rm -rf "$work"
done

#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: once with warnings as errors,
# once under AddressSanitizer and UndefinedBehaviorSanitizer. The window's tests run headless
# (offscreen) and on a real X server under Xvfb in both builds; in the first build they and the
# package test run three times more, so a test that fails now and then shows up red at once.
# Then each fuzz target runs for a minute under the sanitizers. On a CI machine (CI=true) last
# come the commands README.md shows: its Install section (build without tests, package,
# installation and removal) and its command-line examples.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test

jobs=$(nproc)
build_and_test() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVELQUOR_WERROR=ON "$@"
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

build_and_test build/ci -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build/ci && ctest --output-on-failure -j "$jobs" --repeat until-fail:3 -R '^(ui_offscreen|ui_xvfb|package)$')
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build/sanitize -DCMAKE_BUILD_TYPE=Debug -DVELQUOR_SANITIZE=ON -DVELQUOR_BUILD_BENCH=OFF

bash scripts/fuzz.sh 60

if [ "${CI:-}" = true ]; then
  bash scripts/readme-commands.sh
fi

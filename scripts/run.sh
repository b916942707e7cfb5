#!/usr/bin/env bash
# Installs what is missing, builds Velquor and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELQUOR_BUILD_BENCH=OFF
cmake --build build --target velquor velquor-cli
exec build/bin/velquor

#!/usr/bin/env bash
# The window under a 1,000,000-character paste, on a private X server (Xvfb) as on a desktop:
# paste, command, idle processor use and stalls, and a click on a check box, per page.
# Usage: paste_xvfb.sh BUILD_DIR   (a Release build: cmake -DCMAKE_BUILD_TYPE=Release)
set -euo pipefail
build=${1:?usage: paste_xvfb.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
QT_QPA_PLATFORM=xcb exec bash "$here/../tests/support/with-xvfb.sh" "$build/bin/paste_bench"

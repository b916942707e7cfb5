#!/usr/bin/env bash
# Runs COMMAND on a private virtual X server. Xvfb picks a free display number itself and reports
# it through -displayfd, so any number of runs at once never race for the same display.
# Usage: with-xvfb.sh [--screen WxHxD] COMMAND [ARG...]
set -euo pipefail
screen=1024x768x24
if [ "${1:-}" = --screen ]; then
  screen=$2
  shift 2
fi
dir=$(mktemp -d)
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2> /dev/null || true
    wait "$xvfb" 2> /dev/null || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/display"
# -noreset: by default the server starts over whenever its last client leaves, and a program still
# connecting at that moment is refused ("could not connect to display"); a test that polls the
# display with short-lived clients (xdotool) while the program starts made that happen at random.
Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3> "$dir/display" 2> "$dir/xvfb.log" &
xvfb=$!
# The server writes its display number once it accepts clients; end of file means it failed.
if ! read -r -t 60 number < "$dir/display"; then
  echo "with-xvfb: Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 1
fi
status=0
DISPLAY=:$number "$@" || status=$?
exit "$status"

#!/usr/bin/env bash
# Inside an X session: starts PROGRAM, waits for its window, and prints how many windows named
# Velquor are showing two seconds later, and whether the program still runs.
set -u
QT_QPA_PLATFORM=xcb "$1" > /dev/null 2>&1 &
pid=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Velquor' > /dev/null 2>&1 && break
  sleep 0.1
done
sleep 2
windows=$(xdotool search --onlyvisible --name '^Velquor' 2>/dev/null | wc -l)
state=stopped
kill -0 "$pid" 2>/dev/null && state=running
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
echo "$windows $state"

#!/usr/bin/env bash
# Inside an X session: starts PROGRAM and checks that the class in its window's WM_CLASS is the
# desktop entry's StartupWMClass, by which a desktop ties the running window to the menu entry,
# its name and icon. Usage: startup_wm_class.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program=$1
entry=$2
expected=$(sed -n 's/^StartupWMClass=//p' "$entry")
if [ -z "$expected" ]; then
  echo "$entry has no StartupWMClass" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb "$program" > /dev/null 2>&1 &
pid=$!
trap 'kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true' EXIT
window=
for _ in $(seq 100); do
  windows=$(xdotool search --onlyvisible --name '^Velquor' 2> /dev/null || true)
  window=${windows%%$'\n'*}
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "$program showed no window" >&2
  exit 1
fi
# WM_CLASS(STRING) = "velquor", "Velquor": the instance name, then the class.
property=$(xprop -id "$window" WM_CLASS)
class=${property##*, }
class=${class//\"/}
if [ "$class" != "$expected" ]; then
  echo "the window has $property, the desktop entry StartupWMClass=$expected" >&2
  exit 1
fi
echo "the window's class $class is the desktop entry's StartupWMClass"

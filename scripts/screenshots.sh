#!/usr/bin/env bash
# Takes a screenshot of each of the window's three pages on a virtual X server, with an example
# typed into each page, of the banner alone, and of the character card of 行, into docs/.
# Usage: scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
missing=()
for tool in Xvfb:xvfb import:imagemagick xdotool:xdotool xclip:xclip; do
  command -v "${tool%%:*}" >/dev/null || missing+=("${tool##*:}")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# The rest runs on a private X server of the screenshots' size.
if [ -z "${VELQUOR_SCREENSHOT_SERVER:-}" ]; then
  VELQUOR_SCREENSHOT_SERVER=1 exec bash tests/support/with-xvfb.sh --screen 960x640x24 bash "$0" "$build"
fi
QT_QPA_PLATFORM=xcb "$build/bin/velquor" &
app=$!
trap 'kill $app 2>/dev/null || true' EXIT
window=
for _ in $(seq 50); do
  windows=$(xdotool search --onlyvisible --name '^Velquor' 2>/dev/null || true)
  window=${windows%%$'\n'*}
  [ -n "$window" ] && break
  sleep 0.2
done
xdotool windowmove "$window" 20 20
sleep 1

# shoot FILE [WINDOW]: the window (the main one by default) as it is on the screen.
shoot() {
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "${2:-$window}")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "docs/$1"
}
# Chinese text cannot be typed on a bare X server: it goes through the clipboard.
type_and_enter() {
  printf '%s' "$1" | xclip -selection clipboard -loops 1 &
  sleep 0.3
  xdotool key ctrl+v Return
}

mkdir -p docs
type_and_enter "shi4"
shoot page-search.png
# The banner, Picture1, at (8, 8) in the window and 353 x 65 pixels large.
convert docs/page-search.png -crop 353x65+8+8 +repage docs/banner.png
xdotool key alt+b
type_and_enter "你好，世界"
shoot page-convert.png
xdotool key alt+c
type_and_enter "中国"
shoot page-count.png
# The card of 行: F1 looks up the character before the cursor at the end of the box.
xdotool key alt+b
type_and_enter "行"
xdotool key F1
card=
for _ in $(seq 50); do
  cards=$(xdotool search --onlyvisible --name '^查字典' 2>/dev/null || true)
  card=${cards%%$'\n'*}
  [ -n "$card" ] && break
  sleep 0.2
done
xdotool windowmove "$card" 400 20
shoot card.png "$card"
echo "screenshots written to docs/"

#!/usr/bin/env bash
# Installs the Debian packages Velquor needs that are missing. Usage: install-deps.sh [run|test]
#   run   building the program and showing its window with Chinese fonts
#   test  the above plus test, benchmark, fuzzing, packaging, data-regeneration and
#         headless-display tools
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev
  fonts-wqy-microhei fonts-arphic-ukai)
test_packages=(libgtest-dev libbenchmark-dev python3 unicode-data python3-jieba
  xvfb xauth imagemagick xdotool fortunes-zh desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev)

packages=("${run_packages[@]}")
[ "${1:-test}" = run ] || packages+=("${test_packages[@]}")

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
((${#missing[@]})) || exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Runs the commands README.md shows, as a new user would after the set-up: the Install section's
# build without tests, its package, the package's installation and removal, the install from the
# build folder, and every `$ velquor-cli` example, whose output must be what README.md prints.
# It installs and removes the package, so it is meant for CI machines. Usage: readme-commands.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Root needs no sudo, and a fresh machine may not have it; apt-get must not stop to ask.
if [ "$(id -u)" -eq 0 ] && ! command -v sudo > /dev/null; then
  mkdir -p "$work/shim"
  printf '#!/bin/sh\nexec "$@"\n' > "$work/shim/sudo"
  chmod +x "$work/shim/sudo"
  export PATH=$work/shim:$PATH
fi
echo 'APT::Get::Assume-Yes "true";' > "$work/apt.conf"
export APT_CONFIG=$work/apt.conf DEBIAN_FRONTEND=noninteractive

# The indented lines of the first code block of a section of README.md.
code_block() {
  awk -v title="## $1" '
    $0 == title { inside = 1; next }
    inside && /^## / { exit }
    inside && /^    / { print substr($0, 5); seen = 1; next }
    inside && seen && !/^ *$/ { exit }' README.md
}

echo "== Install, as README.md shows it"
install_commands=$(code_block Install)
[ -n "$install_commands" ] || { echo "README.md has no Install commands"; exit 1; }
while IFS= read -r command; do
  echo "\$ $command"
  bash -c "$command" < /dev/null
done <<< "$install_commands"
answer=$(/usr/bin/velquor-cli pinyin 你好)
[ "$answer" = "ni hao" ] || { echo "the installed velquor-cli answers '$answer'"; exit 1; }
[ -x /usr/bin/velquor ] || { echo "the package did not install /usr/bin/velquor"; exit 1; }
echo "\$ sudo apt-get remove velquor"
sudo apt-get remove velquor < /dev/null
[ ! -e /usr/bin/velquor-cli ] || { echo "velquor-cli is still installed"; exit 1; }
echo "\$ sudo cmake --install build --prefix $work/prefix"
sudo cmake --install build --prefix "$work/prefix" > /dev/null
answer=$("$work/prefix/bin/velquor-cli" pinyin 你好)
[ "$answer" = "ni hao" ] || { echo "velquor-cli installed from the build folder answers '$answer'"; exit 1; }

echo "== The command-line examples of Using it"
examples=$(code_block "Using it")
export PATH=$PWD/build/bin:$PATH
printf '你好\n' > "$work/book.txt"
# Examples may read the small files of docs/examples, as from the repository's top folder.
mkdir -p "$work/docs" && cp -r docs/examples "$work/docs/"
failed=0
command= expected=
check() {
  [ -n "$command" ] || return 0
  local got
  got=$(cd "$work" && bash -c "$command" 2>&1) || true
  if [ "$got" != "$expected" ]; then
    printf 'README.md shows:\n$ %s\n%s\nbut it gives:\n%s\n' "$command" "$expected" "$got"
    failed=1
  else
    echo "\$ $command: as shown"
  fi
}
while IFS= read -r line; do
  if [[ $line == '$ '* ]]; then
    check
    command=${line#\$ } expected=
  else
    expected+=${expected:+$'\n'}$line
  fi
done <<< "$examples"
check
exit $failed

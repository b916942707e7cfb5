#!/usr/bin/env bash
# Every C++ file of the project follows .clang-format. Usage: format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
  echo "$report"
  echo "these files are not formatted as .clang-format says: run clang-format -i on them"
  exit 1
fi
echo "${#files[@]} files formatted"

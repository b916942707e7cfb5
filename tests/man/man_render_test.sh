#!/usr/bin/env bash
# Each manual page renders with man, in a UTF-8 locale at 80 columns as lintian renders it,
# without a single warning from man or groff (an unknown macro, a line that cannot be broken or
# adjusted, a character that has no glyph), and renders to text.
# Usage: man_render_test.sh PAGE...
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for page in "$@"; do
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2> "$work/warnings")
  status=$?
  warnings=$(< "$work/warnings")
  if ((status)) || [[ -n $warnings ]]; then
    echo "FAIL $(basename "$page") (man exit status $status):"
    echo "$warnings"
    failures=$((failures + 1))
  elif [[ $text != *NAME* || $text != *SYNOPSIS* ]]; then
    echo "FAIL $(basename "$page") renders without NAME and SYNOPSIS"
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo "$# manual pages render without warnings"
((failures == 0))

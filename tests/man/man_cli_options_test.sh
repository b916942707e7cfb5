#!/usr/bin/env bash
# Every option that `velquor-cli --help` (or `velquor --help`) prints is documented in its page: the options are
# read from the help text (a word that starts with - or -- and a letter), and each must appear as
# a whole word in the rendered manual page.
# Usage: man_cli_options_test.sh VELQUOR_CLI PAGE
set -uo pipefail
cli=$1
page=$2
help=$("$cli" --help) || { echo "$cli --help failed"; exit 1; }
options=$(grep -oE -- '(^|[][ (|,])--?[[:alpha:]][[:alnum:]-]*' <<< "$help" | sed 's/^[][ (|,]//' | sort -u)
[[ -n $options ]] || { echo "found no option in the help text:"; echo "$help"; exit 1; }
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page") || { echo "man cannot render $page"; exit 1; }

missing=()
for option in $options; do
  [[ $text =~ (^|[^[:alnum:]-])$option($|[^[:alnum:]-]) ]] || missing+=("$option")
done
if ((${#missing[@]})); then
  echo "$(basename "$cli") --help prints options that $(basename "$page") does not document: ${missing[*]}"
  exit 1
fi
echo "$(basename "$page") documents all $(wc -w <<< "$options") options of --help:" $options

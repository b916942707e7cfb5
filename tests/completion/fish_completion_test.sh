#!/usr/bin/env bash
# Loads velquor-cli's fish completion as fish does (from a folder on fish_complete_path, on the
# first completion of velquor-cli) and asks fish what it completes for each command line
# (complete -C), comparing the offered words (sorted) with what is expected. Any message from
# fish fails the case. Files are completed in a folder of known files.
# Usage: fish_completion_test.sh COMPLETION_FOLDER
set -uo pipefail
folder=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# fish loads a command's completion only for a command it finds on the path.
mkdir "$work/bin" "$work/files"
printf '#!/bin/sh\n' > "$work/bin/velquor-cli"
chmod +x "$work/bin/velquor-cli"
export PATH=$work/bin:$PATH
cd "$work/files" || exit 1
touch mydata.dat words.dat
mkdir sub

failures=0
# check NAME EXPECTED LINE
check() {
  local name=$1 expected=$2 line=$3 completions offered
  completions=$(fish --no-config -c 'set -p fish_complete_path $argv[1]; complete -C $argv[2]' \
    "$folder" "$line" 2> "$work/messages")
  if [[ -s $work/messages ]]; then
    echo "FAIL $name: fish says: $(< "$work/messages")"
    failures=$((failures + 1))
    return
  fi
  offered=$(cut -f1 <<< "$completions" | LC_ALL=C sort | paste -sd' ')
  if [[ $offered != "$expected" ]]; then
    echo "FAIL $name: '$line' offered '$offered', expected '$expected'"
    failures=$((failures + 1))
  fi
}

#     name                              expected                                          line
check commands_first                   "define match pinyin search strokes"              "velquor-cli "
check global_options_before_command    "--data --encoding --help --version"              "velquor-cli --"
check pinyin_options                   "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --"
check strokes_each_by_prefix           "--each --encoding"                               "velquor-cli strokes --e"
check search_has_global_options_only   "--data --encoding --help --version"              "velquor-cli search --"
check tones_excludes_marks             "--above --all --data --dict --drop-other --encoding --help --json --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --tones --"
check number_excludes_each             "--data --encoding --help --number --sep --version" "velquor-cli strokes --number --"
check each_excludes_number             "--data --each --encoding --help --sep --version" "velquor-cli strokes --each --"
check no_sep_excludes_sep              "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --style --tones --umlaut --version --width --words" "velquor-cli pinyin --no-sep --"
check files_after_data                 "mydata.dat sub/ words.dat"                       "velquor-cli --data "
check files_after_data_by_prefix       "mydata.dat"                                      "velquor-cli --data m"
check files_after_data_equals          "--data=mydata.dat --data=sub/ --data=words.dat"  "velquor-cli --data="
check define_options                   "--containing --data --encoding --english --help --json --limit --pinyin --version" "velquor-cli define --"
check define_lists_exclude_each_other  "--data --encoding --english --help --json --limit --version" "velquor-cli define --english --"
check files_after_dict                 "mydata.dat sub/ words.dat"                       "velquor-cli pinyin --dict "
check data_value_is_not_the_command    "define match pinyin search strokes"              "velquor-cli --data words.dat "
check encodings_after_encoding         "BIG5 BIG5-HKSCS GB18030 GB2312 GBK UTF-16 UTF-8" "velquor-cli --encoding "
check encoding_value_is_not_the_command "define match pinyin search strokes"             "velquor-cli --encoding GBK "
check json_excludes_other_layouts      "--all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --words" "velquor-cli pinyin --json --"
check above_goes_with_width            "--above --all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --above --"
check width_value_is_not_the_command   "--above --all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli --width 40 pinyin --"
check styles_after_style               "finals first initials marks plain tones zhuyin" "velquor-cli pinyin --style "
check umlaut_values                    "v ü"                                             "velquor-cli pinyin --umlaut "
check style_value_is_not_a_command     "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --style zhuyin --"
check nothing_for_texts                ""                                                "velquor-cli pinyin 你好 "
check match_options                    "--color --color= --data --encoding --help --only-matching --version" "velquor-cli match --"
check match_only_one_way_of_o          "--color --color= --data --encoding --help --version" "velquor-cli match -o --"
check match_colours                    "--color=always --color=auto --color=never"       "velquor-cli match --color="
check match_nothing_for_the_query      ""                                                "velquor-cli match "
check match_files_after_the_query      "mydata.dat sub/ words.dat"                       "velquor-cli match bj "

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "fish completion ok"

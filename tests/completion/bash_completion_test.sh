#!/usr/bin/env bash
# Drives velquor-cli's bash completion as bash does on Tab: sets COMP_WORDS, COMP_CWORD,
# COMP_LINE and COMP_POINT for a command line, calls the function registered for velquor-cli,
# and compares what it offers (sorted) with what is expected. Files are completed in a
# folder of known files.
# Usage: bash_completion_test.sh COMPLETION_FILE
set -uo pipefail
source "$1" || exit 1
registered=$(complete -p velquor-cli) || exit 1
function=${registered#*-F }
function=${function%% *}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch mydata.dat words.dat
mkdir sub

failures=0
# check NAME EXPECTED WORD... : the last WORD is the one being completed ("" after a blank).
# Words are joined by blanks on the line, except around "=", where bash splits without one.
check() {
  local name=$1 expected=$2
  shift 2
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=""
  local word previous=""
  for word in "${COMP_WORDS[@]}"; do
    if [[ -n $COMP_LINE && $word != = && $previous != = ]]; then COMP_LINE+=" "; fi
    COMP_LINE+=$word
    previous=$word
  done
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  "$function" velquor-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local offered
  offered=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' ')
  if [[ $offered != "$expected" ]]; then
    echo "FAIL $name: '$COMP_LINE' offered '$offered', expected '$expected'"
    failures=$((failures + 1))
  fi
}

#     name                              expected                                          words
check commands_and_global_options      "--data --encoding --help --version define match pinyin search strokes" velquor-cli ""
check command_by_prefix                "pinyin"                                          velquor-cli pi
check global_options_before_command    "--data --encoding --help --version"                         velquor-cli --
check pinyin_options                   "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" velquor-cli pinyin --
check strokes_each_by_prefix           "--each --encoding"                                          velquor-cli strokes --e
check strokes_options                  "--data --each --encoding --help --number --sep --version"   velquor-cli strokes --
check search_has_global_options_only   "--data --encoding --help --version"                         velquor-cli search --
check global_option_after_command      "--data"                                          velquor-cli strokes --d
check option_given_not_offered_again   "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width" velquor-cli pinyin --words --
check tones_excludes_marks             "--above --all --data --dict --drop-other --encoding --help --json --names --no-sep --ruby --ruby-page --sandhi --sep --style --umlaut --version --width --words"  velquor-cli pinyin --tones --
check no_sep_excludes_sep              "--above --all --data --dict --drop-other --encoding --help --json --marks --names --ruby --ruby-page --sandhi --style --tones --umlaut --version --width --words" velquor-cli pinyin --no-sep 你好 --
check number_excludes_each             "--data --encoding --help --sep --version"                   velquor-cli strokes --number --
check each_excludes_number             "--data --encoding --help --sep --version"                   velquor-cli strokes --each --
check files_after_data                 "mydata.dat sub words.dat"                        velquor-cli --data ""
check files_after_data_by_prefix       "mydata.dat"                                      velquor-cli --data m
check files_after_data_equals          "mydata.dat sub words.dat"                        velquor-cli --data =
check files_after_data_equals_prefix   "words.dat"                                       velquor-cli --data = w
check files_after_data_past_command    "words.dat"                                       velquor-cli pinyin --data w
check data_value_is_not_the_command    "--encoding --help --version define match pinyin search strokes" velquor-cli --data sub ""
check data_equals_value_skipped        "--above --all --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" velquor-cli --data = words.dat pinyin --
check encodings_after_encoding         "BIG5 BIG5-HKSCS GB18030 GB2312 GBK UTF-16 UTF-8" velquor-cli --encoding ""
check encodings_by_prefix              "GB18030 GB2312 GBK"                              velquor-cli pinyin --encoding G
check encodings_after_equals           "BIG5 BIG5-HKSCS"                                 velquor-cli --encoding = B
check encodings_in_one_word            "--encoding=GB18030 --encoding=GB2312 --encoding=GBK" velquor-cli --encoding=G
check encoding_value_is_not_the_command "--data --help --version define match pinyin search strokes" velquor-cli --encoding GBK ""
check encoding_given_not_offered_again "--data --each --help --number --sep --version"   velquor-cli strokes --encoding GBK --
check nothing_for_a_separator          ""                                                velquor-cli pinyin --sep ""
check nothing_for_texts                ""                                                velquor-cli pinyin 你好 ""
check define_options                   "--containing --data --encoding --english --help --json --limit --pinyin --version" velquor-cli define --
check define_lists_exclude_each_other  "--data --encoding --help --json --limit --version" velquor-cli define --english --
check nothing_for_a_limit              ""                                                velquor-cli define --limit ""
check limit_value_skipped              "--containing --data --encoding --english --help --json --pinyin --version" velquor-cli define --limit 5 --
check json_excludes_other_layouts      "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --words" velquor-cli pinyin --json --
check above_goes_with_width            "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --width --words" velquor-cli pinyin --above --
check nothing_for_a_width              ""                                                velquor-cli pinyin --above --width ""
check width_value_skipped              "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --words" velquor-cli pinyin --above --width 40 --
check width_equals_value_skipped       "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --words" velquor-cli pinyin --width = 40 --above --
check files_after_dict                 "mydata.dat sub words.dat"                        velquor-cli pinyin --dict ""
check files_after_dict_equals_prefix   "words.dat"                                       velquor-cli pinyin --dict = w
check files_after_dict_in_one_word     "--dict=mydata.dat"                               velquor-cli pinyin --dict=m
check dict_offered_again_names_once    "--above --all --data --dict --drop-other --encoding --help --json --marks --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" velquor-cli pinyin --dict words.dat --names --
check styles_after_style               "finals first initials marks plain tones zhuyin" velquor-cli pinyin --style ""
check styles_by_prefix                 "finals first"                                    velquor-cli pinyin --style f
check styles_after_equals              "initials"                                        velquor-cli pinyin --style = i
check styles_in_one_word               "--style=zhuyin"                                  velquor-cli pinyin --style=z
check umlaut_values                    "v ü"                                             velquor-cli pinyin --umlaut ""
check style_value_skipped              "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --tones --umlaut --version --width --words" velquor-cli pinyin --style zhuyin --
check nothing_after_end_of_options     ""                                                velquor-cli strokes -- --
check match_options                    "--color --data --encoding --help --only-matching --version -o" velquor-cli match -
check match_only_one_way_of_o          "--color --data --encoding --help --version"      velquor-cli match -o --
check match_colours_after_equals       "always auto never"                               velquor-cli match --color = ""
check match_colours_in_one_word        "--color=always --color=auto"                     velquor-cli match --color=a
check match_nothing_for_the_query      ""                                                velquor-cli match ""
check match_files_after_the_query      "mydata.dat sub words.dat"                        velquor-cli match bj ""
check match_files_by_prefix            "mydata.dat"                                      velquor-cli match --color = always bj m
check match_files_after_end_of_options "mydata.dat"                                      velquor-cli match -- bj m
check match_options_after_the_query    "--color --data --encoding --help --version"      velquor-cli match bj mydata.dat -o --

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "bash completion ok"

#!/usr/bin/env zsh
# Loads velquor-cli's zsh completion as zsh does (compinit finds _velquor-cli on the function path
# and registers it for velquor-cli), then types command lines followed by Tab into an interactive
# zsh on a pseudo-terminal and compares what the completion offered (every match given to
# compadd, sorted) with what is expected. Files are completed in a folder of known files.
# Usage: zsh -f zsh_completion_test.zsh COMPLETION_FOLDER
emulate -L zsh
setopt err_return no_unset pipe_fail
zmodload zsh/zpty

folder=${1:A}
work=$(mktemp -d)
trap 'rm -rf $work' EXIT
touch $work/mydata.dat $work/words.dat
mkdir $work/sub

# Loading: the function registered for the command and parsed, without a message.
loaded=$(cd $work && zsh -f -c "fpath=($folder \$fpath); autoload -Uz compinit; compinit -u -D
  autoload +X _velquor-cli && print -r -- \${_comps[velquor-cli]-none}" 2>&1) || :
if [[ $loaded != _velquor-cli ]]; then
  print -r -- "FAIL loading: $loaded"
  exit 1
fi

zpty shell zsh -f -i
zpty -w shell "PS1='%% '; cd $work; fpath=($folder \$fpath); autoload -Uz compinit; compinit -u -D"
# Every match the completion adds is also kept in offered; Tab completes, then prints them
# (sorted, once each) after a marker and clears the line. Printing from the Tab key's own widget
# means the answer comes after the completion has run, never before.
zpty -w shell 'typeset -ga offered; compadd() { local -a m; builtin compadd -O m "$@"; offered+=($m); builtin compadd "$@"; }'
zpty -w shell 'complete-and-report() { offered=(); zle complete-word; zle -I; print -r -- "${:-OFF}ERED[${(j: :)${(@ou)offered}}]"; BUFFER=; }'
zpty -w shell "zle -N complete-and-report; bindkey '^I' complete-and-report"
zpty -w shell "zstyle ':completion:*' list-prompt ''; unsetopt auto_list auto_menu list_beep beep"

failures=0
# check NAME EXPECTED LINE: types LINE and Tab, and compares what was offered.
check() {
  local name=$1 expected=$2 line=$3 out=""
  zpty -w -n shell "$line"$'\t'
  zpty -r -m shell out '*OFFERED\[*\]*' || { print "FAIL $name: no answer"; exit 1 }
  local offered=${${out##*OFFERED\[}%%\]*}
  if [[ $offered != $expected ]]; then
    print -r -- "FAIL $name: '$line' offered '$offered', expected '$expected'"
    failures=$((failures + 1))
  fi
}
# The prompt's own line is read first, so the first answer is not taken from an echo.
zpty -w shell 'print -r -- ${:-REA}DY'
zpty -r -m shell ready '*READY*'

#     name                              expected                                          line
check commands_first                   "define match pinyin search strokes"             "velquor-cli "
check global_options_before_command    "--data --encoding --help --version -h"          "velquor-cli -"
check pinyin_options                   "--above --all --data --dict --drop-other --encoding --help --json --marks --names --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --"
check strokes_each_by_prefix           "--each --encoding"                               "velquor-cli strokes --e"
check search_has_global_options_only   "--data --encoding --help --version"              "velquor-cli search --"
check tones_excludes_marks             "--above --all --data --dict --drop-other --encoding --help --json --names --no-sep --ruby --ruby-page --sandhi --sep --style --umlaut --version --width --words" "velquor-cli pinyin --tones --"
check number_excludes_each             "--data --encoding --help --sep --version"        "velquor-cli strokes --number --"
check each_excludes_number             "--data --encoding --help --sep --version"        "velquor-cli strokes --each --"
check no_sep_excludes_sep              "--above --all --data --dict --drop-other --encoding --help --json --marks --names --ruby --ruby-page --sandhi --style --tones --umlaut --version --width --words" "velquor-cli pinyin --no-sep --"
check files_after_data                 "mydata.dat sub words.dat"                        "velquor-cli --data "
check files_after_data_by_prefix       "mydata.dat"                                      "velquor-cli --data m"
check files_after_data_equals          "mydata.dat sub words.dat"                        "velquor-cli --data="
check json_excludes_other_layouts      "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --words" "velquor-cli pinyin --json --"
check above_goes_with_width            "--all --data --dict --drop-other --encoding --help --marks --names --no-sep --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --above --"
check define_options                   "--containing --data --encoding --english --help --json --limit --pinyin --version" "velquor-cli define --"
check define_lists_exclude_each_other  "--data --encoding --help --json --limit --version" "velquor-cli define --english --"
check files_after_dict                 "mydata.dat sub words.dat"                        "velquor-cli pinyin --dict "
check dict_offered_again               "--above --all --data --dict --drop-other --encoding --help --json --marks --no-sep --ruby --ruby-page --sandhi --sep --style --tones --umlaut --version --width --words" "velquor-cli pinyin --dict words.dat --names --"
check data_value_is_not_the_command    "define match pinyin search strokes"              "velquor-cli --data words.dat "
check encodings_after_encoding         "BIG5 BIG5-HKSCS GB18030 GB2312 GBK UTF-16 UTF-8" "velquor-cli --encoding "
check encoding_value_is_not_the_command "define match pinyin search strokes"             "velquor-cli --encoding GBK "
check match_options                    "--color --data --encoding --help --only-matching --version -h -o" "velquor-cli match -"
check match_only_one_way_of_o          "--color --data --encoding --help --version -h"   "velquor-cli match -o -"
check match_colours                    "always auto never"                               "velquor-cli match --color="
check match_files_after_the_query      "mydata.dat sub words.dat"                        "velquor-cli match bj "

check styles_after_style               "finals first initials marks plain tones zhuyin" "velquor-cli pinyin --style="
check umlaut_values                    "v ü"                                             "velquor-cli pinyin --umlaut="
zpty -d shell
if ((failures)); then
  print "$failures case(s) failed"
  exit 1
fi
print "zsh completion ok"

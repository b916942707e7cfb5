# SPDX-License-Identifier: MIT
# bash completion for velquor-cli: the commands, the options valid for the command on the line
# (the global ones everywhere), file names after --data, --dict and after match's query, the usual
# Chinese encodings after --encoding (any name iconv knows may be typed), match's colour choices
# after --color=, and the values of --style and --umlaut.
# Installed as share/bash-completion/completions/velquor-cli, where bash-completion loads it on
# the first Tab after velquor-cli.

_velquor_cli() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=""
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  COMPREPLY=()

  # With '=' in COMP_WORDBREAKS (the default) bash splits --data=FILE into "--data" "=" "FILE",
  # and right after the '=' the word being completed is "=" itself.
  local before_equals=""
  ((COMP_CWORD > 1)) && before_equals=${COMP_WORDS[COMP_CWORD - 2]}
  if [[ $cur == = && ($prev == --data || $prev == --dict || $prev == --sep || $prev == --limit || $prev == --encoding || $prev == --width ||
    $prev == --color || $prev == --style || $prev == --umlaut) ]]; then
    before_equals=$prev
    prev="="
    cur=""
  fi
  if [[ $prev == --data || $prev == --dict || ($prev == = && ($before_equals == --data || $before_equals == --dict)) ]]; then
    compopt -o filenames 2> /dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  if [[ $cur == --data=* || $cur == --dict=* ]]; then
    compopt -o filenames 2> /dev/null
    mapfile -t COMPREPLY < <(compgen -f -P "${cur%%=*}=" -- "${cur#*=}")
    return
  fi
  local encodings="GB18030 GBK GB2312 BIG5 BIG5-HKSCS UTF-8 UTF-16"
  if [[ $prev == --encoding || ($prev == = && $before_equals == --encoding) ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$encodings" -- "$cur")
    return
  fi
  if [[ $cur == --encoding=* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$encodings" -P --encoding= -- "${cur#--encoding=}")
    return
  fi
  if [[ $prev == = && $before_equals == --color ]]; then
    mapfile -t COMPREPLY < <(compgen -W "always auto never" -- "$cur")
    return
  fi
  if [[ $cur == --color=* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "always auto never" -P --color= -- "${cur#--color=}")
    return
  fi
  local value values
  for value in "--style:plain tones marks initials finals first zhuyin" "--umlaut:v ü"; do
    values=${value#*:}
    value=${value%%:*}
    if [[ $prev == "$value" || ($prev == = && $before_equals == "$value") ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
      return
    fi
    if [[ $cur == "$value"=* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$values" -P "$value=" -- "${cur#"$value"=}")
      return
    fi
  done
  # A separator, a limit and a width are typed by hand.
  [[ $prev == --sep || ($prev == = && $before_equals == --sep) || $cur == --sep=* ]] && return
  [[ $prev == --limit || ($prev == = && $before_equals == --limit) || $cur == --limit=* ]] && return
  [[ $prev == --width || ($prev == = && $before_equals == --width) || $cur == --width=* ]] && return

  # The command is the first word that is neither an option nor an option's value; "--" ends the
  # options, and the words after it are texts. --color takes its value only after "=".
  local command="" word i texts=0 ended=""
  local -a given=()
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ -n $ended ]]; then
      ((texts++))
      continue
    fi
    case $word in
      --)
        [[ $command == match ]] || return
        ended=1
        ;;
      --data | --dict | --sep | --limit | --width | --encoding | --style | --umlaut)
        given+=("$word")
        ((i++))
        [[ ${COMP_WORDS[i]} == = ]] && ((i++))
        ;;
      --color)
        given+=("$word")
        [[ ${COMP_WORDS[i + 1]} == = ]] && ((i += 2))
        ;;
      -*) given+=("${word%%=*}") ;;
      *) if [[ -z $command ]]; then command=$word; else ((texts++)); fi ;;
    esac
  done
  # match's words after its query are files.
  if [[ $command == match ]] && ((texts > 0)) && [[ -n $ended || $cur != -* ]]; then
    compopt -o filenames 2> /dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  [[ -n $ended ]] && return

  local options="--data --encoding --help --version"
  case $command in
    pinyin) options+=" --tones --marks --words --names --dict --sep --no-sep --style --umlaut --all --drop-other --sandhi --json --ruby --ruby-page --above --width" ;;
    strokes) options+=" --each --number --sep" ;;
    define) options+=" --containing --english --pinyin --limit --json" ;;
    match) options+=" --color -o --only-matching" ;;
  esac
  # Options already on the line, and the one that cannot go with each of them, are not offered;
  # --dict may be given again.
  local -a offered=()
  local option taken
  for option in $options; do
    for taken in "${given[@]}"; do
      case $taken:$option in
        --dict:--dict) ;;
        "$option:$option" | --tones:--marks | --marks:--tones | --sep:--no-sep | --no-sep:--sep | \
          --each:--number | --number:--each | --containing:--english | --containing:--pinyin | \
          --english:--containing | --english:--pinyin | --pinyin:--containing | --pinyin:--english | \
          -o:--only-matching | --only-matching:-o) continue 2 ;;
        # pinyin's ways of showing each character beside its reading, one at a time; --width goes
        # with --above alone.
        --json:--ruby | --json:--ruby-page | --json:--above | --json:--width | --ruby:--json | \
          --ruby:--ruby-page | --ruby:--above | --ruby:--width | --ruby-page:--json | --ruby-page:--ruby | \
          --ruby-page:--above | --ruby-page:--width | --above:--json | --above:--ruby | --above:--ruby-page | \
          --width:--json | --width:--ruby | --width:--ruby-page) continue 2 ;;
      esac
    done
    offered+=("$option")
  done

  if [[ -z $command && $cur != -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "search pinyin strokes define match ${offered[*]}" -- "$cur")
  elif [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "${offered[*]}" -- "$cur")
  fi
}
complete -F _velquor_cli velquor-cli

# SPDX-License-Identifier: MIT
# fish completion for velquor-cli: the commands, the options valid for the command on the line
# (the global ones everywhere), file names after --data, --dict and after match's query, the usual
# Chinese encodings after --encoding, match's colour choices after --color=, and the values of
# --style and --umlaut.
# Installed as share/fish/vendor_completions.d/velquor-cli.fish.

# The command, once one is on the line; the values of the options that take one are skipped,
# "--" ends the options.
function __velquor_cli_command
    set -l words (commandline -opc)
    set -e words[1]
    while set -q words[1]
        switch $words[1]
            case --
                return
            case --data --dict --sep --limit --width --encoding --style --umlaut
                set -e words[1]
            case '-*'
            case '*'
                echo $words[1]
                return
        end
        set -e words[1]
    end
end

# Whether match's query is on the line, so that the words after it are files.
function __velquor_cli_has_query
    set -l words (commandline -opc)
    set -e words[1]
    set -l command ""
    set -l ended 0
    while set -q words[1]
        if test $ended = 1
            return 0
        end
        switch $words[1]
            case --
                set ended 1
            case --data --sep --limit --encoding
                set -e words[1]
            case '-*'
            case '*'
                if test -n "$command"
                    return 0
                end
                set command $words[1]
        end
        set -e words[1]
    end
    return 1
end

function __velquor_cli_needs_command
    set -l command (__velquor_cli_command)
    test -z "$command"
end

function __velquor_cli_using
    set -l command (__velquor_cli_command)
    test "$command" = $argv[1]
end

complete -c velquor-cli -f
complete -c velquor-cli -n __velquor_cli_needs_command -a search -d 'Characters read with each pinyin'
complete -c velquor-cli -n __velquor_cli_needs_command -a pinyin -d 'Pinyin of each character of a text'
complete -c velquor-cli -n __velquor_cli_needs_command -a strokes -d 'Strokes of a text or of each character'
complete -c velquor-cli -n __velquor_cli_needs_command -a define -d 'What a word or character means'
complete -c velquor-cli -n __velquor_cli_needs_command -a match -d 'Lines with characters read as a typed pinyin'

complete -c velquor-cli -l data -r -F -d 'Read the dictionary from FILE'
complete -c velquor-cli -l encoding -x -a 'GB18030 GBK GB2312 BIG5 BIG5-HKSCS UTF-8 UTF-16' -d 'Read the texts in encoding NAME'
complete -c velquor-cli -s h -l help -d 'Print a short usage summary and exit'
complete -c velquor-cli -l version -d 'Print the version and exit'

complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt marks' -l tones -d 'Keep the tone digits (ni3 hao3)'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt tones' -l marks -d 'Write tone marks (nǐ hǎo)'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l words -d 'Read words by their dictionary reading'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l names -d "Read each text as a person's name"
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l dict -r -F -d "Read the user's own words from FILE"
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l all -d 'Give every reading of each character, most used first'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l drop-other -d 'Leave out what is not read as Chinese'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l sandhi -d 'Write the spoken tones of 一 and 不'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l style -x -a 'plain\t"Pinyin without tones" tones\t"Pinyin with tone digits" marks\t"Pinyin with tone marks" initials\t"The initials" finals\t"The finals" first\t"The first letters" zhuyin\t"Zhuyin with its tone marks"' -d 'Write the readings in STYLE'
complete -c velquor-cli -n '__velquor_cli_using pinyin' -l umlaut -x -a 'v ü' -d 'Write ü as v or ü'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt no-sep' -l sep -x -d 'Separate the pieces with SEP'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt sep' -l no-sep -d 'Run the pieces together'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt ruby ruby-page above width' -l json -d 'Print JSON Lines, each piece with its reading'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt json ruby-page above width' -l ruby -d 'Print HTML ruby annotation'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt json ruby above width' -l ruby-page -d 'Print a complete HTML page with ruby'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt json ruby ruby-page' -l above -d 'Print the pinyin above the characters'
complete -c velquor-cli -n '__velquor_cli_using pinyin; and not __fish_contains_opt json ruby ruby-page' -l width -x -d 'Wrap --above at N columns'

complete -c velquor-cli -n '__velquor_cli_using strokes; and not __fish_contains_opt number' -l each -d "Print every character's count"
complete -c velquor-cli -n '__velquor_cli_using strokes; and not __fish_contains_opt each' -l number -d 'Print the total alone'
complete -c velquor-cli -n '__velquor_cli_using strokes' -l sep -x -d 'Join the counts with SEP'

complete -c velquor-cli -n '__velquor_cli_using define; and not __fish_contains_opt english pinyin' -l containing -d 'Most used words holding the query'
complete -c velquor-cli -n '__velquor_cli_using define; and not __fish_contains_opt containing pinyin' -l english -d 'Entries whose senses hold an English word'
complete -c velquor-cli -n '__velquor_cli_using define; and not __fish_contains_opt containing english' -l pinyin -d 'Entries read as a pinyin'
complete -c velquor-cli -n '__velquor_cli_using define' -l limit -x -d 'At most N entries per list'
complete -c velquor-cli -n '__velquor_cli_using define' -l json -d 'Print JSON'

complete -c velquor-cli -n '__velquor_cli_using match' -l color -f -a 'always auto never' -d 'Mark the matches in colour'
complete -c velquor-cli -n '__velquor_cli_using match; and not __fish_contains_opt only-matching' -s o -f -d 'Print each match alone'
complete -c velquor-cli -n '__velquor_cli_using match; and not __fish_contains_opt -s o' -l only-matching -f -d 'Print each match alone'
complete -c velquor-cli -n '__velquor_cli_using match; and __velquor_cli_has_query' -F

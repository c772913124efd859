# bash completion for quor. The commands, their options and the values of
# options such as --format and --rate are read from the program's own --help
# when Tab is pressed, so whatever quor learns completes without a change here.

# Option names of a help text's option lines ("  -o, --output FILE  ...").
_quor_options()
{
    sed -n 's/^ \{1,\}\(-.*\)/\1/p' | sed 's/  .*//' | tr ',' '\n' | sed -n 's/^ *\(-[-a-zA-Z0-9]*\).*/\1/p'
}

# What follows OPTION on its help line: its argument's name, then the words of
# a list such as "wav16, wav24, ..." that opens its description, if any.
_quor_option_values()
{
    local option=$1
    awk -v option="$option" '
        match($0, /^ +-[^ ]*( [^ ]+)*(  +|$)/) {
            head = substr($0, 1, RLENGTH); rest = substr($0, RLENGTH + 1)
            sub(/^ +/, "", head); sub(/ +$/, "", head)
            # "-o, --output FILE": the argument name stands after the last name.
            n = split(head, names, /, /)
            found = 0
            for (i = 1; i <= n; i++) {
                split(names[i], words, / /)
                if (words[1] == option) found = 1
            }
            if (!found) next
            if (split(names[n], words, / /) < 2) exit
            print words[2]
            sub(/ *\(.*/, "", rest)
            if (rest ~ /^[^ ,]+(, [^ ,]+)+$/) { gsub(/, /, "\n", rest); print rest }
            exit
        }'
}

_quor_presets()
{
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$1") $(compgen -f -X '!*.[bB][dD][fF]' -- "$1"))
}

_quor()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]} IFS=$'\n'
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    COMPREPLY=()
    local overview
    overview=$("$program" --help 2>/dev/null) || return 0

    # The overview's "  quor WORD ..." lines name the commands.
    local commands
    commands=$(sed -n 's/^  quor \([a-z][-a-z]*\).*/\1/p' <<<"$overview")
    if ((COMP_CWORD == 1)); then
        COMPREPLY=($(compgen -W "$commands"$'\n'"$(sed -n 's/^  quor \(-\)/  \1/p' <<<"$overview" | _quor_options)" -- "$cur"))
        return 0
    fi

    local command=${COMP_WORDS[1]} help
    grep -qxF -- "$command" <<<"$commands" || return 0
    help=$("$program" "$command" --help 2>/dev/null) || return 0

    local i
    for ((i = 2; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} == -- ]]; then
            _quor_presets "$cur"
            return 0
        fi
    done

    if [[ $prev == -* ]]; then
        local values
        values=$(_quor_option_values "$prev" <<<"$help")
        if [[ -n $values ]]; then
            local argument=${values%%$'\n'*} choices=
            [[ $values == *$'\n'* ]] && choices=${values#*$'\n'}
            if [[ -n $choices ]]; then
                COMPREPLY=($(compgen -W "$choices" -- "$cur"))
            elif [[ $argument == DIR ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -d -- "$cur"))
            elif [[ $argument == FILE || $argument == OUT ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            return 0
        fi
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quor_options <<<"$help" | sort -u)" -- "$cur"))
    else
        _quor_presets "$cur"
    fi
}
complete -F _quor quor

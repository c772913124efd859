# bash completion for quor. The commands, their options and the values of
# options such as --format and --rate are read from the program's own --help
# when Tab is pressed, so whatever quor learns completes without a change here;
# the factory presets come from `quor list`.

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

# The words of the command line up to the cursor, as the shell will read
# them (quotes and backslashes kept): bash's own COMP_WORDS are also cut at
# ':' and '=', which factory names and --option=value hold.
_quor_words()
{
    local line=${COMP_LINE:0:COMP_POINT} word= quote= escaped= c i
    words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [[ -n $escaped ]]; then
            word+=$c escaped=
        elif [[ $c == \\ && $quote != "'" ]]; then
            word+=$c escaped=1
        elif [[ -n $quote ]]; then
            word+=$c
            [[ $c == "$quote" ]] && quote=
        elif [[ $c == [\"\'] ]]; then
            word+=$c quote=$c
        elif [[ $c == [[:space:]] ]]; then
            [[ -n $word ]] && words+=("$word")
            word=
        else
            word+=$c
        fi
    done
    words+=("$word")
}

# A word as the program will get it: without its quotes and backslashes.
_quor_unquoted()
{
    local text=${1//\\/}
    text=${text//\"/}
    printf '%s' "${text//\'/}"
}

# Every note name the program takes, C-1 to G9.
_quor_notes()
{
    local octave name
    for octave in -1 0 1 2 3 4 5 6 7 8 9; do
        for name in C C# D D# E F F# G G# A A# B; do
            [[ $octave == 9 && $name == G# ]] && return 0
            echo "$name$octave"
        done
    done
}

# Preset files, folders and, for a word that starts a factory name, the
# factory presets, escaped for the shell by hand (a reply is otherwise taken
# as it stands, and a factory name holds spaces).
_quor_presets()
{
    local cur=$1 plain
    plain=$(_quor_unquoted "$cur")
    if [[ $plain == factory:* ]]; then
        local name
        while IFS= read -r name; do
            name=$(printf '%q' "$name")
            [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
        done < <("$program" list 2>/dev/null)
        return 0
    fi
    compopt -o filenames 2>/dev/null
    COMPREPLY=($(compgen -d -- "$plain") $(compgen -f -X '!*.[bB][dD][fF]' -- "$plain"))
    if [[ factory: == "$plain"* ]]; then
        # Only the prefix: the names follow once it is typed.
        ((${#COMPREPLY[@]} == 0)) && compopt +o filenames -o nospace 2>/dev/null
        COMPREPLY+=(factory:)
    fi
}

_quor()
{
    local IFS=$'\n' words
    _quor_words
    local cword=$((${#words[@]} - 1))
    local cur=${words[cword]} prev=${words[cword - 1]} program=${words[0]} option=
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    COMPREPLY=()
    # "--option=value": the value is completed as after "--option".
    if [[ $cur == --*=* ]]; then
        option=${cur%%=*}= prev=${cur%%=*} cur=${cur#*=}
    fi
    _quor_complete
    # The shell replaces the part of the word after its last ':' or '=' when
    # it breaks words there, and the whole word when not.
    local i
    for i in "${!COMPREPLY[@]}"; do
        [[ $cur == *:* && $COMP_WORDBREAKS == *:* ]] && COMPREPLY[i]=${COMPREPLY[i]#"${cur%:*}:"}
        [[ -n $option && $COMP_WORDBREAKS != *=* ]] && COMPREPLY[i]=$option${COMPREPLY[i]}
    done
    return 0
}

# What _quor offers, on its words, cword, cur, prev and program.
_quor_complete()
{
    local overview
    overview=$("$program" --help 2>/dev/null) || return 0

    # The overview's "  quor WORD ..." lines name the commands.
    local commands
    commands=$(sed -n 's/^  quor \([a-z][-a-z]*\).*/\1/p' <<<"$overview")
    if ((cword == 1)); then
        # A preset alone opens the window with it.
        [[ -n $cur && $cur != -* ]] && _quor_presets "$cur"
        COMPREPLY+=($(compgen -W "$commands"$'\n'"$(sed -n 's/^  quor \(-\)/  \1/p' <<<"$overview" | _quor_options)" -- "$cur"))
        return 0
    fi

    local command=${words[1]} help
    grep -qxF -- "$command" <<<"$commands" || return 0
    help=$("$program" "$command" --help 2>/dev/null) || return 0
    # Only a command whose usage names a preset takes one.
    local takes_presets=
    head -n 1 <<<"$help" | grep -q '\.bdf' && takes_presets=1

    local i
    for ((i = 2; i < cword; i++)); do
        if [[ ${words[i]} == -- ]]; then
            [[ -n $takes_presets ]] && _quor_presets "$cur"
            return 0
        fi
    done

    if [[ $prev == -* ]]; then
        local values
        values=$(_quor_option_values "$prev" <<<"$help")
        if [[ -n $values ]]; then
            local argument=${values%%$'\n'*} choices= plain
            [[ $values == *$'\n'* ]] && choices=${values#*$'\n'}
            plain=$(_quor_unquoted "$cur")
            if [[ -n $choices ]]; then
                COMPREPLY=($(compgen -W "$choices" -- "$cur"))
            elif [[ $argument == NOTE ]]; then
                COMPREPLY=($(compgen -W "$(_quor_notes)" -- "$plain"))
            elif [[ $argument == FIRST..LAST ]]; then
                if [[ $plain == *..* ]]; then
                    COMPREPLY=($(compgen -P "${plain%%..*}.." -W "$(_quor_notes)" -- "${plain#*..}"))
                else
                    compopt -o nospace 2>/dev/null
                    COMPREPLY=($(compgen -S .. -W "$(_quor_notes)" -- "$plain"))
                fi
            elif [[ $argument == DIR ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -d -- "$plain"))
            elif [[ $argument == FILE || $argument == OUT ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$plain"))
            fi
            return 0
        fi
    fi

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_quor_options <<<"$help" | sort -u)" -- "$cur"))
    elif [[ -n $takes_presets ]]; then
        _quor_presets "$cur"
    fi
}
complete -F _quor quor

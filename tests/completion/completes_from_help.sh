#!/bin/bash
# Runs the bash completion function on command lines and checks what it
# offers: commands, options, --format and --rate values, .bdf files, folders.
# Usage: completes_from_help.sh COMPLETION_FILE QUOR_BINARY STAND_IN_PROGRAM
set -u
completion=$(realpath "$1") quor=$(realpath "$2") stand_in=$(realpath "$3")
. "$completion"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir kicks
touch deep.bdf LOUD.BDF notes.wav
mkdir -p bin && ln -s "$quor" bin/quor && ln -s "$stand_in" bin/stand-in
PATH=$folder/bin:$PATH

# What Tab offers at the end of LINE, sorted, on one line.
offers() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _quor
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

failed=0
check() { # LINE EXPECTED
    local got
    got=$(offers "$1")
    if [[ $got != "$2" ]]; then
        echo "'$1<Tab>' offers '$got', not '$2'" >&2
        failed=1
    fi
}

check "quor " "--help --version info list render vary"
check "quor r" "render"
check "quor render --fo" "--force --format"
check "quor render --format " "flac16 flac24 wav16 wav24 wav32f"
check "quor render --format fl" "flac16 flac24"
check "quor render --rate " "44100 48000 88200 96000"
check "quor render --rate 8" "88200"
check "quor render " "LOUD.BDF bin deep.bdf kicks"
check "quor render d" "deep.bdf"
check "quor render -o " "LOUD.BDF bin deep.bdf kicks notes.wav"
check "quor render --out-dir " "bin kicks"
check "quor render --seed " ""
check "quor vary deep.bdf --re" "--render"
check "quor vary --count 5 -- " "LOUD.BDF bin deep.bdf kicks"
check "quor nosuch " ""
# Another program's help, with a command and options quor lacks.
check "stand-in " "--help --list-notes tune"
check "stand-in tune --" "-- --help --note --sfz"

[[ $failed == 0 ]] && echo "completion offers what --help lists"
exit "$failed"

#!/bin/bash
# Runs the bash completion function on command lines and checks what it
# offers: commands, options, --format and --rate values, .bdf files, folders.
# Usage: completes_from_help.sh COMPLETION_FILE QUOR_BINARY STAND_IN_PROGRAM
set -u
export LC_ALL=C # the order of the offers
completion=$(realpath "$1") quor=$(realpath "$2") stand_in=$(realpath "$3")
. "$completion"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir kicks
touch deep.bdf LOUD.BDF notes.wav
mkdir -p bin && ln -s "$quor" bin/quor && ln -s "$stand_in" bin/stand-in
PATH=$folder/bin:$PATH

# What Tab offers at the end of LINE, sorted, on one line. The shell's words
# are cut at the characters of COMP_WORDBREAKS as bash cuts them.
offers() {
    COMP_LINE=$1 COMP_POINT=${#1}
    local breaks=${COMP_WORDBREAKS//[[:space:]]/}
    read -r -a COMP_WORDS <<<"$(sed "s/\([$breaks]\)/ \1 /g" <<<"$1")"
    [[ $1 == *[[:space:]$breaks] ]] && COMP_WORDS+=("")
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

COMP_WORDBREAKS=$' \t\n"\'><=;|&(:'  # bash's own
check "quor " "--help --version info list render vary"
check "quor r" "render"
check "quor d" "deep.bdf"
check "quor f" "factory:"
check "quor render --fo" "--force --format"
check "quor render --format " "flac16 flac24 wav16 wav24 wav32f"
check "quor render --format fl" "flac16 flac24"
check "quor render --rate " "44100 48000 88200 96000"
check "quor render --rate 8" "88200"
check "quor render " "LOUD.BDF bin deep.bdf factory: kicks"
check "quor render d" "deep.bdf"
check "quor render -o " "LOUD.BDF bin deep.bdf kicks notes.wav"
check "quor render --out-dir " "bin kicks"
check "quor render --seed " ""
check "quor vary deep.bdf --re" "--render"
check "quor vary --count 5 -- " "LOUD.BDF bin deep.bdf factory: kicks"
check "quor render --format=fl" "flac16 flac24"
check "quor render --out-dir=" "bin kicks"
# Bank names, spaces escaped, after every command that takes a preset; with
# ':' a word break the shell keeps what stands before it.
check "quor render factory:club/Pu" 'club/Pumping\ D2 club/Punchy\ A1'
check "quor render factory:club/Punchy\ " 'club/Punchy\ A1'
check "quor vary factory:club/Punchy" 'club/Punchy\ A1'
check "quor info factory:club/Punchy" 'club/Punchy\ A1'
check "quor info -- factory:club/Punchy" 'club/Punchy\ A1'
check "quor factory:club/Punchy" 'club/Punchy\ A1'
check "quor render factory:club/Warm" 'club/Warm\ Club\ F#1'
[[ $(offers "quor render factory:") == *"club/Punchy\ A1"* ]] || { echo "no bank names after 'factory:'" >&2; failed=1; }
check "quor list " ""
check "quor list factory:" ""
# Notes after --note, note ranges after --notes.
check "quor render deep.bdf --note F" "F#-1 F#0 F#1 F#2 F#3 F#4 F#5 F#6 F#7 F#8 F#9 F-1 F0 F1 F2 F3 F4 F5 F6 F7 F8 F9"
check "quor render deep.bdf --note=A#" "A#-1 A#0 A#1 A#2 A#3 A#4 A#5 A#6 A#7 A#8"
check "quor vary deep.bdf --note C-" "C-1"
check "quor render deep.bdf --notes C1" "C1.."
check "quor render deep.bdf --notes C1..B" "C1..B-1 C1..B0 C1..B1 C1..B2 C1..B3 C1..B4 C1..B5 C1..B6 C1..B7 C1..B8"
check "quor render deep.bdf --notes=C1..B1" "C1..B1"
# A shell that does not break words at ':' and '=' replaces the whole word.
COMP_WORDBREAKS=$' \t\n"\'><;|&('
check "quor render factory:club/Punchy" 'factory:club/Punchy\ A1'
check "quor render --note=F#" "--note=F#-1 --note=F#0 --note=F#1 --note=F#2 --note=F#3 --note=F#4 --note=F#5 --note=F#6 --note=F#7 --note=F#8 --note=F#9"
check "quor nosuch " ""
# Another program's help, with a command and options quor lacks.
check "stand-in " "--help --list-notes tune"
check "stand-in tune --" "-- --help --note --sfz"

[[ $failed == 0 ]] && echo "completion offers what --help lists"
exit "$failed"

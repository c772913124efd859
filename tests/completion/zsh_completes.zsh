#!/usr/bin/env zsh
# Runs the zsh completion function in a real interactive zsh, on a pseudo
# terminal, and checks what Tab offers: commands, options and their values,
# .bdf files, factory presets, notes. A key bound to a completion widget
# runs zsh's own completion system on the typed line; compadd records every
# match it adds to a file.
# Usage: zsh_completes.zsh COMPLETION_FOLDER QUOR_BINARY
emulate -L zsh
setopt no_unset
completions=${1:A} quor=${2:A}

zmodload zsh/zpty
folder=$(mktemp -d)
trap 'zpty -d completing 2>/dev/null; rm -rf $folder' EXIT
cd $folder
mkdir kicks
touch deep.bdf LOUD.BDF notes.wav
mkdir -p bin && ln -s $quor bin/quor
shell=$folder/.zsh # the shell's own files, out of the completions' way
mkdir $shell
capture=$shell/offered

cat >$shell/.zshrc <<EOF
PS1='> ' PROMPT_EOL_MARK=''
path=($folder/bin \$path)
fpath=(${(q)completions} \$fpath)
autoload -Uz compinit && compinit -u -D
unsetopt beep
# Every match zsh would add, with what it adds around it as zsh inserts it.
compadd() {
  local -a added
  builtin compadd -O added "\$@"
  (( \$#added )) && print -rl -- \$added >>${(q)capture}
  builtin compadd "\$@"
}
offer() {
  : >${(q)capture}
  _main_complete
  print -r -- '--done' >>${(q)capture}
  compstate[insert]='' compstate[list]=''
}
zle -C offer complete-word offer
bindkey '^T' offer
# Keys typed before the line editor starts would be lost.
zle-line-init() { : >>${(q)shell}/ready }
zle -N zle-line-init
EOF
export ZDOTDIR=$shell
export TERM=xterm # a terminal the line editor knows, whatever runs the test
zpty completing 'zsh -d -i' # no system-wide start-up files
repeat 600; do
  [[ -e $shell/ready ]] && break
  sleep 0.05
done

# What Tab offers at the end of LINE, sorted, on one line.
offers() {
  local line
  : >$capture
  zpty -w -n completing "$1"$'\x14'
  repeat 200; do
    [[ -s $capture && $(tail -n 1 $capture) == --done ]] && break
    sleep 0.05
  done
  zpty -w -n completing $'\x15' # the line goes
  while zpty -rt completing line 2>/dev/null; do :; done
  grep -v -e '^--done$' -e '^$' $capture | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//'
}

failed=0
check() { # LINE EXPECTED
  local got
  got=$(offers "$1")
  if [[ $got != "$2" ]]; then
    print -r -- "'$1<Tab>' offers '$got', not '$2'" >&2
    failed=1
  fi
}

check "quor " "--help --version info list render vary"
check "quor r" "render"
check "quor f" "factory:"
check "quor render --fo" "--force --format"
check "quor render --format " "flac16 flac24 wav16 wav24 wav32f"
check "quor render --format=fl" "flac16 flac24"
check "quor render --rate 8" "88200"
check "quor render " "LOUD.BDF bin deep.bdf factory: kicks"
check "quor render d" "deep.bdf"
check "quor render --out-dir " "bin kicks"
check "quor vary deep.bdf --re" "--render"
check "quor vary --count 5 -- d" "deep.bdf"
# Bank names after every command that takes a preset; zsh escapes the
# spaces as it inserts them.
check "quor render factory:club/Pu" "factory:club/Pumping D2 factory:club/Punchy A1"
check "quor vary factory:club/Punchy" "factory:club/Punchy A1"
check "quor info factory:club/Punchy" "factory:club/Punchy A1"
check "quor factory:club/Punchy" "factory:club/Punchy A1"
check "quor list " ""
check "quor render deep.bdf --note F#" "F#-1 F#0 F#1 F#2 F#3 F#4 F#5 F#6 F#7 F#8 F#9"
check "quor vary deep.bdf --note=C-" "C-1"
check "quor render deep.bdf --notes C1" "C1"
check "quor render deep.bdf --notes C1..B" "B-1 B0 B1 B2 B3 B4 B5 B6 B7 B8"

# What zsh puts on the line for a bank name: the spaces escaped.
zpty -w -n completing $'quor render factory:club/Punchy\t'
sleep 1
typed=
while zpty -rt completing line 2>/dev/null; do typed+=$line; done
if [[ $typed != *'factory:club/Punchy\ A1'* ]]; then
  print -r -- "Tab on a bank name does not insert it with its space escaped: ${(q)typed}" >&2
  failed=1
fi

(( failed == 0 )) && print "zsh completion offers what --help lists"
exit $failed

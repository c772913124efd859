#!/bin/sh
# Checks that a man page written by write_man_page.sh renders without
# warnings and lists, under each command, every option that the program's
# --help lists, plus the hand-written sections.
# Usage: man_page_lists_help.sh QUOR_BINARY MAN_PAGE VERSION
set -eu
quor=$1 page=$2 version=$3
failed=0
fail() { echo "$1" >&2; failed=1; }

warnings=$(MANWIDTH=300 man --warnings -l "$page" 2>&1 >/dev/null || true)
[ -z "$warnings" ] || fail "man warns: $warnings"
text=$(MANWIDTH=300 man -l "$page" 2>/dev/null)

# Option names at the start of a help's option lines ("  -o, --output FILE").
options_of() {
    grep -E '^ +-' | sed -E 's/^ +//; s/  .*//' | grep -oE -- '(^|, )-[-a-zA-Z0-9]+' | sed 's/^, //' | sort -u
}

# The rendered lines of one command's subsection, "   quor WORD" up to the next.
section_of() {
    printf '%s\n' "$text" | awk -v head="quor $1" '
        $0 ~ /^[^ ]/ || ($0 ~ /^   [^ ]/ && inside) { inside = 0 }
        $0 == "   " head { inside = 1; next }
        inside'
}

help=$("$quor" --help)
commands=$(printf '%s\n' "$help" | awk '$1 == "quor" && $2 ~ /^[a-z][a-z-]*$/ { print $2 }' | sort -u)
for word in $commands; do
    usage=$("$quor" "$word" --help 2>/dev/null) || continue
    section=$(section_of "$word")
    [ -n "$section" ] || { fail "no section for 'quor $word'"; continue; }
    for option in $(printf '%s\n' "$usage" | options_of); do
        printf '%s\n' "$section" | grep -qE -- "^ +(-[-a-zA-Z0-9]*, )*$option( |,|\$)" ||
            fail "'quor $word $option' is not in the man page"
    done
done
for option in $(printf '%s\n' "$help" | sed -n 's/^  quor \(-[^ ]*\).*/  \1/p' | options_of); do
    printf '%s\n' "$text" | grep -qE -- "^ +$option( |\$)" || fail "'quor $option' is not in the man page"
done

for heading in NAME SYNOPSIS DESCRIPTION "THE WINDOW" COMMANDS OPTIONS "EXIT STATUS" ENVIRONMENT FILES; do
    printf '%s\n' "$text" | grep -qx "$heading" || fail "no $heading section"
done
printf '%s\n' "$text" | tail -n 1 | grep -q "^quor $version " || fail "the page is not of version $version"

[ "$failed" -eq 0 ] && echo "the man page lists what --help lists"
exit "$failed"

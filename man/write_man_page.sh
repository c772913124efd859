#!/bin/sh
# Writes the quor(1) man page: the hand-written sections of TEMPLATE, with its
# version, NAME, SYNOPSIS, COMMANDS and OPTIONS filled in from what the
# program's --version, --help and each command's --help print, so the page
# cannot disagree with the program.
# Usage: write_man_page.sh QUOR_BINARY TEMPLATE OUTPUT
set -eu
quor=$1 template=$2 output=$3

# Help text as roff: backslashes and hyphens escaped, no line read as a request.
roff_text() { sed -e 's/\\/\\e/g' -e 's/-/\\-/g' -e "s/^[.']/\\\\\&&/"; }

help=$("$quor" --help)
version=$("$quor" --version | sed 's/^quor //')

# Every word that the overview's "quor WORD" lines name and that answers
# --help with a usage of its own is a command.
commands=
for word in $(printf '%s\n' "$help" | awk '$1 == "quor" && $2 ~ /^[a-z][a-z-]*$/ { print $2 }'); do
    case " $commands " in *" $word "*) continue ;; esac
    if "$quor" "$word" --help 2>/dev/null | head -n 1 | grep -q "^Usage: quor $word"; then
        commands="$commands $word"
    fi
done

# The overview's lines, "quor ARGS   what it does", with each command's own
# usage lines in its place.
synopsis() {
    printf '%s\n' "$help" | sed -n 's/^  \(quor\( [^ ]\{1,\}\)*\)  .*/\1/p' | while read -r line; do
        word=$(echo "$line" | cut -d' ' -f2)
        case " $commands " in
        *" $word "*) "$quor" "$word" --help | awk '
            NR == 1 { sub(/^Usage: /, ""); print; next }
            /^ +quor / { sub(/^ +/, ""); print; next }
            /^ / { sub(/^ +/, "    "); print; next }
            { exit }' ;;
        *) echo "$line" ;;
        esac
    done
}

# A help text's description and options: plain lines become a paragraph,
# "  -x, --long ARG   text" lines (and the indented lines under them) tagged
# paragraphs with the option in bold and its argument in italics.
options_and_text() {
    awk '
        function flush() {
            if (item != "") { print ".TP"; print item; print text }
            else if (text != "") { print ".PP"; print text }
            item = ""; text = ""
        }
        function styled(left,    n, parts, i, words, w, out, sep) {
            n = split(left, parts, /, /)
            out = ""
            for (i = 1; i <= n; i++) {
                split(parts[i], words, / /)
                out = out (i > 1 ? ", " : "") "\\fB" words[1] "\\fR"
                for (w = 2; w in words; w++) out = out " \\fI" words[w] "\\fR"
            }
            return out
        }
        /^Usage:/ { usage = 1; next }
        usage && /^ / { next }
        { usage = 0 }
        /^$/ { flush(); next }
        /^  +\\-/ && match($0, /^  +\\-[^ ]*( [^ ]+)*  +/) {
            flush()
            head = substr($0, 1, RLENGTH); sub(/^ +/, "", head); sub(/ +$/, "", head)
            item = styled(head); text = substr($0, RLENGTH + 1); next
        }
        /^ / { sub(/^ +/, ""); if ($0 ~ /^[.\047]/) $0 = "\\&" $0; text = text (text == "" ? "" : "\n") $0; next }
        { if (item != "") flush(); text = text (text == "" ? "" : "\n") $0 }
        END { flush() }'
}

commands_section() {
    for word in $commands; do
        echo ".SS \"quor $word\""
        "$quor" "$word" --help | roff_text | options_and_text
    done
}

# The overview's own options: its "quor --option   text" lines.
options_section() {
    printf '%s\n' "$help" | sed -n 's/^  quor \(-[^ ]*\)  *\(.*\)/  \1  \2/p' | roff_text | options_and_text
}

name=$(printf '%s\n' "$help" | head -n 1 | sed 's/^[^-]* - //')

{
    while IFS= read -r line; do
        case "$line" in
        '.TH '*) printf '%s\n' "$line" | sed "s/\"quor VERSION\"/\"quor $version\"/" ;;
        '.\" generated: name') echo "quor \\- $name" ;;
        '.\" generated: synopsis') echo ".nf"; synopsis | roff_text | sed 's/^/\\fB/; s/$/\\fR/'; echo ".fi" ;;
        '.\" generated: commands') commands_section ;;
        '.\" generated: options') options_section ;;
        *) printf '%s\n' "$line" ;;
        esac
    done <"$template"
} >"$output.tmp"
mv "$output.tmp" "$output"

#!/bin/sh
# Runs every line of the code blocks of each page given that starts with
# "quor ", in order, each page on its own in an empty folder with the built
# quor first on the PATH: what a new user pasting them on a fresh machine
# would get. Each line must succeed, and the pages together must hold at
# least one such line (so a change of the code fences cannot hide them all).
# Usage: readme_examples.sh QUOR_BINARY_DIR PAGE.md...
set -eu
[ $# -ge 2 ] || { echo "usage: $0 QUOR_BINARY_DIR PAGE.md..." >&2; exit 2; }
PATH=$(cd "$1" && pwd):$PATH
export PATH
shift

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
total=0
for page in "$@"; do
    [ -r "$page" ] || { echo "cannot read $page" >&2; exit 1; }
    awk '/^ *```/ { inside = !inside; next } inside && /^ *quor / { sub(/^ */, ""); print }' "$page" > "$work/lines"
    count=$(wc -l < "$work/lines")
    total=$((total + count))
    echo "== $page: $count quor lines"
    folder=$(mktemp -d "$work/page.XXXXXX")
    while IFS= read -r line; do
        echo "\$ $line"
        (cd "$folder" && sh -c "$line") > /dev/null || { echo "failed ($page): $line" >&2; exit 1; }
    done < "$work/lines"
done
[ "$total" -gt 0 ] || { echo "no quor lines in $*" >&2; exit 1; }
echo "every quor line of the $# pages works in an empty folder"

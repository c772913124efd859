#!/bin/sh
# Runs every line of the README's code blocks that starts with "quor ", in
# order, in an empty folder with the built quor first on the PATH: what a new
# user pasting them on a fresh machine would get. Each must succeed.
# Usage: readme_examples.sh README QUOR_BINARY_DIR
set -eu
readme=$1
PATH=$2:$PATH
export PATH
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

awk '/^ *```/ { inside = !inside; next } inside && /^ *quor / { sub(/^ */, ""); print }' "$readme" > "$folder.lines"
trap 'rm -rf "$folder" "$folder.lines"' EXIT
[ -s "$folder.lines" ] || { echo "no quor lines in $readme" >&2; exit 1; }
while IFS= read -r line; do
    echo "\$ $line"
    sh -c "$line" > /dev/null || { echo "failed: $line" >&2; exit 1; }
done < "$folder.lines"
echo "every quor line of the README works in an empty folder"

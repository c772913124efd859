#!/bin/sh
# Checks the links between the README and the docs pages: every relative
# link names a file that exists and, after '#', a heading of that page (as
# GitHub makes anchors of headings: lower case, punctuation dropped, spaces
# as '-'; headings are expected in ASCII). Links to the web are not followed;
# a link into a page must be to one of the pages given.
# Usage: doc_links.sh PAGE.md...
set -eu
[ $# -ge 1 ] || { echo "usage: $0 PAGE.md..." >&2; exit 2; }
for page in "$@"; do
    [ -r "$page" ] || { echo "cannot read $page" >&2; exit 1; }
done

awk '
# a/./b -> a/b, ./a -> a, a/b/../c -> a/c
function normal(path) {
    gsub(/\/\.\//, "/", path)
    sub(/^\.\//, "", path)
    while (sub(/[^\/.][^\/]*\/\.\.\//, "", path)) {}
    return path
}
FNR == 1 { inside = 0; page = normal(FILENAME); pages[page] = 1
           dir = page; if (!sub(/\/[^\/]*$/, "/", dir)) dir = "" }
/^ *```/ { inside = !inside; next }
inside { next }
/^#+ / { h = $0; sub(/^#+ +/, "", h); h = tolower(h); gsub(/[^a-z0-9 _-]/, "", h); gsub(/ /, "-", h)
         anchor[page "#" h] = 1 }
{ line = $0
  while (match(line, /\]\([^) ]+\)/)) {
      link = substr(line, RSTART + 2, RLENGTH - 3)
      line = substr(line, RSTART + RLENGTH)
      if (link ~ /^[a-z]+:/) continue
      file = link; sub(/#.*/, "", file)
      target = file == "" ? page : normal(dir file)
      n++; from[n] = page; text[n] = link; to[n] = target
      frag[n] = index(link, "#") ? substr(link, index(link, "#") + 1) : ""
  } }
END {
    for (i = 1; i <= n; i++) {
        if (to[i] in pages) {
            if (frag[i] != "" && !((to[i] "#" frag[i]) in anchor)) {
                print from[i] ": " text[i] ": no heading of " to[i] " has the anchor #" frag[i] > "/dev/stderr"; broken++
            }
        } else if (to[i] ~ /\.md$/ || system("test -e \"" to[i] "\"") != 0) {
            print from[i] ": " text[i] ": no page or file " to[i] > "/dev/stderr"; broken++
        }
    }
    if (broken) { print broken " broken links" > "/dev/stderr"; exit 1 }
    print "every link of the " length(pages) " pages leads to a page and a heading"
}' "$@"

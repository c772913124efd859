#!/bin/sh
# Checks that the version CMake's project() sets is the one `quor --version`
# prints, the plugin's description declares and the software-centre listing
# gives as its release.
# Usage: version_shown_everywhere.sh VERSION QUOR_BINARY PLUGIN_TURTLE METAINFO
set -eu
version=$1 quor=$2 turtle=$3 metainfo=$4
failed=0
fail() { echo "$1" >&2; failed=1; }

shown=$("$quor" --version)
[ "$shown" = "quor $version" ] || fail "quor --version says '$shown', not 'quor $version'"

minor=$(echo "$version" | cut -d. -f2)
micro=$(echo "$version" | cut -d. -f3)
triples=$(sordi -i turtle -o ntriples "$turtle" "file://$turtle")
integer='"^^<http://www.w3.org/2001/XMLSchema#integer>'
check_turtle() { # PROPERTY NUMBER
    echo "$triples" | grep -qF "<https://quor.github.io/lv2/quor> <http://lv2plug.in/ns/lv2core#$1> \"$2$integer" ||
        fail "the plugin does not declare lv2:$1 $2"
}
check_turtle minorVersion "$minor"
check_turtle microVersion "$micro"

release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")
[ "$release" = "$version" ] || fail "the listing's release is '$release', not '$version'"

[ "$failed" -eq 0 ] && echo "version $version shown everywhere"
exit "$failed"

#!/bin/sh
# Installs the build into a scratch prefix and checks the factory bank there:
# at least 48 read-only presets in the data folder, which the installed quor
# finds by itself (`quor list`, factory: names), each rendering differently,
# and the same presets in the LV2 bundle.
# Usage: factory_bank_install.sh CMAKE BUILD_DIR BINDIR DATADIR PLUGIN_URI
set -eu
. "$(dirname "$0")/../support/scratch_install.sh"

scratch_install "$1" "$2"
quor=$prefix/$3/quor
bank=$prefix/$4/quor/bank
uri=$5

fail() { echo "$*" >&2; exit 1; }

count=$(find "$bank" -mindepth 2 -maxdepth 2 -name '*.bdf' -type f | wc -l)
[ "$count" -ge 48 ] || fail "only $count presets installed in ${bank#"$prefix"/}"
writable=$(find "$bank" -type f -perm /222)
[ -z "$writable" ] || fail "bank presets installed writable: $writable"

# Run from elsewhere: the installed program finds its bank from its own place.
cd "$(mktemp -d)"
listed=$("$quor" list | wc -l)
[ "$listed" -eq "$count" ] || fail "quor list prints $listed presets, $count are installed"
"$quor" list | while IFS= read -r name; do
    "$quor" render "$name" -o - --seed 1 | md5sum
done | sort | uniq -d > duplicates
[ ! -s duplicates ] || fail "presets that render the same: $(cat duplicates)"

export LV2_PATH="$prefix/lib/lv2:/usr/lib/lv2"
# lv2info lists the presets' labels, "style: Name", one a line after "Presets:".
presets=$(lv2info "$uri" | sed -n '/Presets:/,/Port 0:/p' | grep -c '^[[:space:]]*[a-z]*: ')
[ "$presets" -eq "$count" ] || fail "the installed bundle lists $presets presets, the bank holds $count"
echo "$count factory presets installed, distinct, listed by quor and the LV2 bundle"

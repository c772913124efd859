#!/bin/sh
# Installs the build into a scratch prefix and checks that the LV2 bundle
# lands in lib/lv2/quor.lv2/ and that a host's plugin scan finds it there.
# Usage: bundle_install.sh CMAKE BUILD_DIR PLUGIN_URI
set -eu
. "$(dirname "$0")/../support/scratch_install.sh"

uri=$3
scratch_install "$1" "$2"

bundle=$prefix/lib/lv2/quor.lv2
for file in manifest.ttl quor.ttl presets.ttl quor.so quor_ui.so; do
    if [ ! -s "$bundle/$file" ]; then
        echo "not installed: lib/lv2/quor.lv2/$file" >&2
        exit 1
    fi
done

# The LV2 vocabulary the system ships tells a host what an instrument is.
export LV2_PATH="$prefix/lib/lv2:/usr/lib/lv2"
lv2ls | grep -qxF "$uri" || { echo "lv2ls does not list $uri" >&2; exit 1; }
info=$(lv2info "$uri")
echo "$info" | grep -q "Class: *Instrument" || { echo "not shown as an instrument" >&2; exit 1; }
echo "$info" | grep -q "Binary: *file://$bundle/quor.so" || { echo "binary not found in $bundle" >&2; exit 1; }
echo "installed bundle found by a plugin scan"

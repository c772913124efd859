#!/bin/sh
# Installs the build into a scratch prefix and checks that the VST3 bundle and
# the CLAP file land where Linux hosts search: lib/vst3/ and lib/clap/, each
# exporting its format's entry point.
# Usage: formats_install.sh CMAKE BUILD_DIR
set -eu
. "$(dirname "$0")/../../support/scratch_install.sh"

scratch_install "$1" "$2"

vst3=$prefix/lib/vst3/quor.vst3/Contents/$(uname -m)-linux/quor.so
clap=$prefix/lib/clap/quor.clap
exports() { # FILE SYMBOL
    nm -D --defined-only "$1" | awk '{ print $3 }' | grep -qxF "$2" || { echo "$1 does not export $2" >&2; exit 1; }
}
for file in "$vst3" "$clap"; do
    [ -s "$file" ] || { echo "not installed: ${file#"$prefix"/}" >&2; exit 1; }
done
exports "$vst3" GetPluginFactory
exports "$vst3" ModuleEntry
exports "$clap" clap_entry
echo "VST3 bundle and CLAP file installed where hosts look"

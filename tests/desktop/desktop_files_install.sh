#!/bin/sh
# Installs the build into a scratch prefix and checks that the menu entry,
# the icon and the software-centre listing land where desktops look for them
# and pass the freedesktop validators (when those are installed).
# Usage: desktop_files_install.sh CMAKE BUILD_DIR DATADIR
set -eu
. "$(dirname "$0")/../support/scratch_install.sh"

datadir=$3
scratch_install "$1" "$2"

share=$prefix/$datadir
desktop_entry=$share/applications/quor.desktop
icon=$share/icons/hicolor/scalable/apps/quor.svg
metainfo=$share/metainfo/io.github.quor.Quor.metainfo.xml

for file in "$desktop_entry" "$icon" "$metainfo"; do
    if [ ! -s "$file" ]; then
        echo "not installed: ${file#"$prefix"/}" >&2
        exit 1
    fi
done

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop_entry"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo"
fi
if command -v xmllint >/dev/null; then
    xmllint --noout "$icon"
fi
echo "desktop files installed and valid"

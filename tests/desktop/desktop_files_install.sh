#!/bin/sh
# Installs the build into a scratch prefix and checks that the menu entry,
# the icon, the software-centre listing and the preset's file type land where
# desktops look for them and pass the freedesktop validators (when those are
# installed); and that a desktop whose data is that prefix takes a .bdf file
# for a Quor preset that Quor opens, while a BDF font stays a font.
# Usage: desktop_files_install.sh CMAKE BUILD_DIR DATADIR
set -eu
. "$(dirname "$0")/../support/scratch_install.sh"

datadir=$3
scratch_install "$1" "$2"

share=$prefix/$datadir
desktop_entry=$share/applications/quor.desktop
icon=$share/icons/hicolor/scalable/apps/quor.svg
metainfo=$share/metainfo/io.github.quor.Quor.metainfo.xml
mime_package=$share/mime/packages/quor.xml

for file in "$desktop_entry" "$icon" "$metainfo" "$mime_package"; do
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

# The desktop's own tools, on the installed files alone: the prefix is the
# user's data folder, the system's types below it.
# Desktops list only programs they find on PATH.
export XDG_DATA_HOME="$share" XDG_DATA_DIRS=/usr/share GIO_USE_VFS=local PATH="$prefix/bin:$PATH"
update-mime-database "$share/mime"
update-desktop-database "$share/applications"
files=$(mktemp -d)
trap 'rm -rf "$prefix" "$files"' EXIT
head -c 100 /dev/zero >"$files/deep kick.bdf"
printf 'STARTFONT 2.1\nFONT -misc-fixed\n' >"$files/fixed.bdf"
fail() {
    echo "$*" >&2
    exit 1
}
type_of() { gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'; }
[ "$(type_of "$files/deep kick.bdf")" = application/x-quor-preset ] ||
    fail "a preset is taken for '$(type_of "$files/deep kick.bdf")'"
[ "$(type_of "$files/fixed.bdf")" = application/x-font-bdf ] ||
    fail "a BDF font is taken for '$(type_of "$files/fixed.bdf")'"
if command -v xdg-mime >/dev/null; then
    [ "$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$files/deep kick.bdf")" = application/x-quor-preset ] ||
        fail "xdg-mime does not take a preset for one"
fi
gio mime application/x-quor-preset | grep -q 'Default application for .*: quor.desktop$' ||
    fail "quor.desktop is not registered for presets: $(gio mime application/x-quor-preset)"
# The file manager starts Exec with the file for %f.
grep -qx 'Exec=quor %f' "$desktop_entry" || fail "the menu entry does not pass the file it opens"

echo "desktop files installed and valid; a preset opens in Quor"

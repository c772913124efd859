#!/usr/bin/env bash
# An install of a build that has tests on loads its modules from the install
# alone: a module missing there, or something other than a regular file in
# its place, is an error that names the install, never a silent load from
# the build folder, and never a hang.
# Usage: installed_modules.sh CMAKE BUILD_DIR LIBDIR
set -uo pipefail
. "$(dirname "$0")/../support/scratch_install.sh"
scratch_install "$1" "$2"
build=$(realpath "$2")
modules=$prefix/$3/quor
quor=$prefix/bin/quor
export QT_QPA_PLATFORM=offscreen QUOR_EXIT_WHEN_SHOWN=1 SDL_AUDIODRIVER=dummy

failed=0
expect() { # WHAT CONDITION...
    if ! "${@:2}"; then echo "FAILED: $1" >&2; failed=1; fi
}

# Each command, and the module it loads.
commands=(
    "libquor-sound-files.so|render -o $prefix/kick.flac --format flac24 --seed 1"
    "libquor-gui.so|"
)
expect "the whole install renders" "$quor" render -o "$prefix/whole.flac" --format flac24 --seed 1
for entry in "${commands[@]}"; do
    module=${entry%%|*}
    read -ra arguments <<<"${entry#*|}"
    mv "$modules/$module" "$prefix/kept.so"
    for place in missing fifo folder; do
        case $place in
        fifo) mkfifo "$modules/$module" ;;
        folder) mkdir "$modules/$module" ;;
        esac
        said=$(timeout 20 "$quor" "${arguments[@]}" 2>&1)
        status=$?
        what="quor ${arguments[*]} with $module $place"
        expect "$what fails (status $status)" test "$status" -ne 0 -a "$status" -ne 124
        expect "$what names the installed module ($said)" grep -qF "$modules/$module" <<<"$said"
        expect "$what loads nothing from the build folder ($said)" test -z "$(grep -F "$build" <<<"$said")"
        rm -rf "${modules:?}/$module"
    done
    mv "$prefix/kept.so" "$modules/$module"
done
expect "no kick was written from a missing module" test ! -e "$prefix/kick.flac"
[ "$failed" -eq 0 ] && echo "the install loads its modules from itself alone"
exit "$failed"

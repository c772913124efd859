#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh built in BUILD_DIR: its
# fields, that it holds what the menu, hosts, man and bash look for, and
# exactly what `cmake --install` of that build installs, and that its quor
# renders the same bytes as REFERENCE_QUOR (another build's).
# With --install (as root, where no quor package is installed yet) it also
# installs the package with apt-get, tries it as a user would, purges it and
# checks that nothing of it is left.
# Usage: check_package.sh BUILD_DIR REFERENCE_QUOR [--install]
set -uo pipefail
build=$(realpath "$1") reference=$(realpath "$2") install=${3:-}
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
deb=$build/quor_${version}_$(dpkg --print-architecture).deb
uri=https://quor.github.io/lv2/quor

passed=0 failed=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then passed=$((passed + 1)); else echo "FAILED: $what" >&2; failed=$((failed + 1)); fi
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

check "the package $deb exists" test -s "$deb"
check "its version is $version" test "$(dpkg-deb -f "$deb" Version)" = "$version"
depends=$(dpkg-deb -f "$deb" Depends)
depended=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libc6 libstdc++6 libqt6widgets6 libsdl2-2.0-0 libsndfile1 libsoxr0; do
    check "it depends on $library (Depends: $depends)" grep -qxF "$library" <<<"$depended"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
check "it recommends bash-completion (Recommends: $recommends)" grep -qw bash-completion <<<"$recommends"

dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|; s|/$||' | grep -v '^$' | sort >"$scratch/packaged"
for file in /usr/bin/quor /usr/lib/$triplet/quor/libquor-gui.so /usr/lib/$triplet/quor/libquor-audio.so \
    /usr/lib/$triplet/quor/quor-plugin-window \
    /usr/lib/$triplet/quor/libquor-sound-files.so \
    /usr/lib/$triplet/lv2/quor.lv2/quor.so /usr/lib/$triplet/lv2/quor.lv2/manifest.ttl \
    /usr/lib/$triplet/lv2/quor.lv2/quor.ttl /usr/lib/vst3/quor.vst3/Contents/$(uname -m)-linux/quor.so \
    /usr/lib/clap/quor.clap /usr/share/applications/quor.desktop \
    /usr/share/icons/hicolor/scalable/apps/quor.svg /usr/share/metainfo/io.github.quor.Quor.metainfo.xml \
    /usr/share/man/man1/quor.1.gz /usr/share/bash-completion/completions/quor \
    /usr/share/zsh/vendor-completions/_quor /usr/share/mime/packages/quor.xml \
    /usr/share/doc/quor/copyright /usr/share/doc/quor/changelog.gz; do
    check "it holds $file" grep -qxF "$file" "$scratch/packaged"
done
DESTDIR=$scratch/installed cmake --install "$build" >/dev/null
(cd "$scratch/installed" && find . -mindepth 1 ! -type d | sed 's|^\.||' | sort) >"$scratch/install_files"
grep -vxFf <(cd "$scratch/installed" && find . -mindepth 1 -type d | sed 's|^\.||') "$scratch/packaged" >"$scratch/packaged_files"
check "it holds exactly the files cmake --install installs" diff "$scratch/install_files" "$scratch/packaged_files"

dpkg-deb -x "$deb" "$scratch/root"
check "its quor says version $version" test "$("$scratch/root/usr/bin/quor" --version)" = "quor $version"
"$scratch/root/usr/bin/quor" render -o "$scratch/packaged.wav" --seed 1 --format wav24 --rate 48000
"$reference" render -o "$scratch/reference.wav" --seed 1 --format wav24 --rate 48000
check "its quor renders the reference's bytes" cmp "$scratch/packaged.wav" "$scratch/reference.wav"
# Plugins start it with a window and a channel; without them it says how.
"$scratch/root/usr/lib/$triplet/quor/quor-plugin-window" 2>"$scratch/usage" </dev/null
status=$?
check "its quor-plugin-window runs and asks for a host's window (status $status)" \
    test "$status" = 2 -a -n "$(grep -- --parent "$scratch/usage")"

if [[ $install == --install ]]; then
    if dpkg -s quor >/dev/null 2>&1; then
        echo "a quor package is installed already: not installing over it" >&2
        failed=$((failed + 1))
    else
        export DEBIAN_FRONTEND=noninteractive
        check "apt-get installs it" apt-get install -y -qq "$deb" >/dev/null
        files=$(dpkg -L quor)
        check "quor is on the PATH, version $version" test "$(quor --version)" = "quor $version"
        check "man finds quor(1)" test "$(man -w quor)" = /usr/share/man/man1/quor.1.gz
        check "lv2ls lists the plugin" grep -qxF "$uri" <(env -u LV2_PATH lv2ls)
        check "bash-completion loads the completion" bash -c \
            '. /usr/share/bash-completion/bash_completion; _completion_loader quor; complete -p quor | grep -q _quor'
        check "zsh finds its completion" zsh -fc 'autoload -Uz compinit; compinit -u -D; (( $+_comps[quor] ))'
        head -c 100 /dev/zero >"$scratch/deep.bdf"
        check "a .bdf file is a Quor preset" \
            test "$(GIO_USE_VFS=local gio info -a standard::content-type "$scratch/deep.bdf" | sed -n 's/^ *standard::content-type: //p')" = application/x-quor-preset
        check "the installed window starts" env -u XDG_RUNTIME_DIR TMPDIR="$scratch" QT_QPA_PLATFORM=offscreen \
            QUOR_EXIT_WHEN_SHOWN=1 timeout 60 quor
        check "apt-get purges it" apt-get purge -y -qq quor >/dev/null
        left=$(for file in $files; do
            [[ -e $file && (! -d $file || $file == */quor || $file == */quor.lv2 || $file == */quor.vst3) ]] && echo "$file"
        done)
        check "nothing of it is left (${left//$'\n'/ })" test -z "$left"
        check "dpkg knows it no more" test -z "$(dpkg-query -W -f='${Status}' quor 2>/dev/null)"
    fi
fi

echo "package: $passed passed, $failed failed"
[[ $failed == 0 ]]

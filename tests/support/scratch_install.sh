# Sourced by the install tests. scratch_install CMAKE BUILD_DIR installs the
# build into a fresh prefix, $prefix, which is removed when the test exits.
scratch_install() {
    prefix=$(mktemp -d)
    trap 'rm -rf "$prefix"' EXIT
    "$1" --install "$2" --prefix "$prefix" >/dev/null
}

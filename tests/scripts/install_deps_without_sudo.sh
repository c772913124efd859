#!/usr/bin/env bash
# A user who is not root, on a machine without sudo, is told which packages
# to install and how, instead of "sudo: command not found".
# Usage: install_deps_without_sudo.sh SOURCE_DIR
set -uo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A PATH with what the script needs and no sudo, and an `id` of a user.
for tool in dpkg-query grep; do ln -s "$(command -v "$tool")" "$scratch/$tool"; done
printf '#!/bin/sh\necho 1000\n' >"$scratch/id"
chmod +x "$scratch/id"

missing=quor-test-no-such-package
said=$(PATH=$scratch "$BASH" "$1/scripts/install-deps.sh" "$missing" 2>&1)
status=$?

failed=0
expect() { # WHAT CONDITION...
    if ! "${@:2}"; then echo "FAILED: $1" >&2; failed=1; fi
}
expect "it fails (status $status)" test "$status" -eq 1
expect "it names the missing package" grep -q "missing: .*$missing" <<<"$said"
expect "it says how to install it as root" grep -qF "su -c 'apt-get update && apt-get install -y" <<<"$said"
expect "it does not run sudo" test -z "$(grep -i 'command not found' <<<"$said")"
[ "$failed" -eq 0 ] || { echo "$said" >&2; exit 1; }
echo "install-deps.sh explains what to install without sudo"

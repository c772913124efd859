#!/usr/bin/env bash
# Builds and runs every test twice: a release build, then a build with
# AddressSanitizer and UndefinedBehaviorSanitizer. Between the two it builds
# the Debian package and checks it; in CI (as root on a throwaway machine) it
# also installs, tries and purges it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUOR_BUILD_TESTS=ON -DQUOR_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build/release -j"$jobs"
ctest --test-dir build/release --output-on-failure --timeout 300 -j"$jobs"

install_check=()
if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ]; then install_check=(--install); fi
scripts/package.sh >/dev/null
tests/packaging/check_package.sh build/package build/release/app/quor "${install_check[@]}"

cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQUOR_SANITIZE=ON -DQUOR_BUILD_TESTS=ON -DQUOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/sanitize -j"$jobs"
# Without DISPLAY: the tests draw offscreen anyway, and SDL would otherwise
# ask a session bus that may not exist, leaking inside libdbus at exit.
env -u DISPLAY ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build/sanitize --output-on-failure --timeout 300 -j"$jobs"

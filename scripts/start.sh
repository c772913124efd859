#!/usr/bin/env bash
# Builds Quor (installing what it needs) and opens the editor window.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQUOR_BUILD_TESTS=OFF -DQUOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/app/quor "$@"

#!/usr/bin/env bash
# Prints how long a plugin's editor takes to come into the host's window and
# to end once its plugin lets go, on a virtual X desktop with openbox.
#   bench/plugin_window_times.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the tests and the
# benchmarks; RUNS (default 20) starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-20}
for program in "$build/app/quor-plugin-window" "$build/bench/plugin_window_times"; do
    [ -x "$program" ] || { echo "$0: no $program; build with the tests and the benchmarks" >&2; exit 1; }
done
exec "$root/tests/support/with_x11_desktop.sh" "$build/bench/plugin_window_times" "$build/app/quor-plugin-window" "$runs"

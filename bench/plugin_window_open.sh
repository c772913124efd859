#!/bin/sh
# Prints how long the plugin's window takes to embed the editor after the
# host opens it (through the LV2 UI in a small host), and the editor to end
# after the host closes it, on a virtual X desktop with openbox.
#   bench/plugin_window_open.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the benchmarks; RUNS
# (default 20) openings.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
exec "$root/tests/support/with_x11_desktop.sh" "$build/bench/plugin_window_open" "${2:-20}"

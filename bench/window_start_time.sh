#!/usr/bin/env bash
# Prints how long the editor window takes from launch until it is mapped,
# beside a minimal Qt 6 window started the same way, and their ratio.
#   bench/window_start_time.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the benchmarks; RUNS
# (default 30) launches of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/window_pair.sh" "${1:-$root/build/release}" "${2:-30}"

# Each program ends itself at its window's first expose event.
export QUOR_EXIT_WHEN_SHOWN=now

# Microseconds from launch to exit.
launch() {
    local start=${EPOCHREALTIME/[.,]/}
    "$1" 2>"$dir/stderr.log" || { echo "$0: $1 failed:" >&2; cat "$dir/stderr.log" >&2; exit 1; }
    echo $((${EPOCHREALTIME/[.,]/} - start))
}

launch "$quor" >/dev/null # the first start also fills the file cache
launch "$minimal" >/dev/null
compare_in_turns launch ms 1000 "Launch to window mapped (goal: editor <= 1.5x the minimal window)"

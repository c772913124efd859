#!/usr/bin/env bash
# Prints the memory the editor window holds once it has settled: its peak
# resident size (VmHWM) one second after its window is mapped, beside a
# minimal Qt 6 window started the same way, and their ratio.
#   bench/window_memory.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the benchmarks; RUNS
# (default 10) launches of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/bench/window_pair.sh" "${1:-$root/build/release}" "${2:-10}"

# Each program ends itself a second after its window's first expose event.
export QUOR_EXIT_WHEN_SHOWN=1000

# The peak resident size in kB, read until the program ends: the last reading
# is the peak up to its end.
peak_kb() {
    "$1" 2>"$dir/stderr.log" &
    local pid=$! peak=0 reading
    while kill -0 "$pid" 2>/dev/null; do
        reading=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        [ -n "$reading" ] && peak=$reading
        sleep 0.02
    done
    wait "$pid" || { echo "$0: $1 failed:" >&2; cat "$dir/stderr.log" >&2; exit 1; }
    echo "$peak"
}

compare_in_turns peak_kb MB 1024 "Peak resident memory (VmHWM) 1 s after the window is mapped (goal: editor <= 1.3x the minimal window)"

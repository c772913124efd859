#!/usr/bin/env bash
# Prints the memory the editor window holds once it has settled: its peak
# resident size (VmHWM) one second after its window is mapped, beside a
# minimal Qt 6 window started the same way, and their ratio. The two are
# started in turns.
#   bench/window_memory.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the benchmarks; RUNS
# (default 10) launches of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-10}
quor=$build/app/quor
minimal=$build/bench/minimal_window
for program in "$quor" "$minimal"; do
    [ -x "$program" ] || { echo "$0: no $program; build with the benchmarks" >&2; exit 1; }
done

# Each program ends itself a second after its window's first expose event.
export QUOR_EXIT_WHEN_SHOWN=1000
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-memory.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir TMPDIR=$dir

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

median_mb() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1024}'; }

editor=() baseline=()
for ((i = 0; i < runs; ++i)); do
    editor+=("$(peak_kb "$quor")")
    baseline+=("$(peak_kb "$minimal")")
done
editor_mb=$(median_mb "${editor[@]}")
baseline_mb=$(median_mb "${baseline[@]}")
echo "Machine: $(nproc) cores; platform ${QT_QPA_PLATFORM:-default}"
echo "Peak resident memory (VmHWM) 1 s after the window is mapped, median of $runs starts each (goal: editor <= 1.3x the minimal window):"
printf '  %-32s %7s MB\n' "editor window (quor)" "$editor_mb" "minimal Qt 6 window" "$baseline_mb"
awk -v e="$editor_mb" -v b="$baseline_mb" 'BEGIN {printf "  %-32s %7.2fx\n", "ratio", e / b}'

#!/usr/bin/env bash
# Prints how long the editor window takes from launch until it is mapped,
# beside a minimal Qt 6 window started the same way, and their ratio. The two
# are started in turns, so a busy machine slows both alike.
#   bench/window_start_time.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build/release) is a build with the benchmarks; RUNS
# (default 30) launches of each.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${2:-30}
quor=$build/app/quor
minimal=$build/bench/minimal_window
for program in "$quor" "$minimal"; do
    [ -x "$program" ] || { echo "$0: no $program; build with the benchmarks" >&2; exit 1; }
done

# Each program ends itself at its window's first expose event.
export QUOR_EXIT_WHEN_SHOWN=now
# Without a display, Qt's offscreen platform, which maps windows all the same.
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The editor's scratch folder and settings go to a folder of this run: a
# program that ends at once leaves its scratch folder behind.
dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-start.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir TMPDIR=$dir

# Microseconds from launch to exit.
launch() {
    local start=${EPOCHREALTIME/[.,]/}
    "$1" 2>"$dir/stderr.log" || { echo "$0: $1 failed:" >&2; cat "$dir/stderr.log" >&2; exit 1; }
    echo $((${EPOCHREALTIME/[.,]/} - start))
}

median_ms() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / 1000}'; }

launch "$quor" >/dev/null # the first start also fills the file cache
launch "$minimal" >/dev/null
editor=() baseline=()
for ((i = 0; i < runs; ++i)); do
    editor+=("$(launch "$quor")")
    baseline+=("$(launch "$minimal")")
done
editor_ms=$(median_ms "${editor[@]}")
baseline_ms=$(median_ms "${baseline[@]}")
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); platform ${QT_QPA_PLATFORM:-default}"
echo "Launch to window mapped, median of $runs starts each (goal: editor <= 1.5x the minimal window):"
printf '  %-32s %7s ms\n' "editor window (quor)" "$editor_ms" "minimal Qt 6 window" "$baseline_ms"
awk -v e="$editor_ms" -v b="$baseline_ms" 'BEGIN {printf "  %-32s %7.2fx\n", "ratio", e / b}'

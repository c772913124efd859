#!/usr/bin/env bash
# Prints the playback figures: the Play latency, the latency of browsing
# presets by ear and the editor window's processor use, measured through a
# private PulseAudio server whose only output is a null sink.
#   bench/measure_playback.sh [BUILD_DIR]
# BUILD_DIR (default build/release) is a build with the benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
sink=$root/tests/playback/pulse_null_sink.sh
for program in play_latency browse_latency idle_cpu; do
    [ -x "$build/bench/$program" ] || { echo "$0: no $build/bench/$program; build with the benchmarks" >&2; exit 1; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-measure.XXXXXX")
trap '"$sink" stop "$dir"; rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM

"$sink" start "$dir"
eval "$("$sink" env "$dir")"
# The player's own buffer size, as on a desktop, not the tests' long one.
unset PULSE_LATENCY_MSEC
export QT_QPA_PLATFORM=offscreen

# Qt's and SDL's chatter goes to a log, shown only when a program fails.
run() {
    "$@" 2>"$dir/stderr.log" || { cat "$dir/stderr.log" >&2; return 1; }
}

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
run "$build/bench/play_latency"
echo "The first Play again, in a new window, the pointer moved over it 150 ms before:"
run "$build/bench/play_latency" 1 150 | grep "first Play after start-up"
run "$build/bench/browse_latency"
run "$build/bench/idle_cpu"

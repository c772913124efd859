#!/usr/bin/env bash
# Prints the playback figures: the Play latency, the latency of browsing
# presets by ear and the editor window's processor use, measured through a
# private PulseAudio server whose only output is a null sink; beside them
# `paplay`'s own start (from its launch to the server's start of the sound).
#   bench/measure_playback.sh [BUILD_DIR]
# BUILD_DIR (default build/release) is a build with the benchmarks.
# QUOR_AUDIO_OUTPUT=sdl measures the window through SDL2 instead of the
# server's own stream; BUSY_LOOPS=N runs N busy loops meanwhile. SERVER=pipewire
# measures through PipeWire's pulse server instead of PulseAudio;
# SUSPEND_IDLE=S has PulseAudio suspend a sink that nothing played on for S
# seconds, as desktops' default configuration does (after 5 s there).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
sink=$root/tests/playback/pulse_null_sink.sh
for program in play_latency browse_latency idle_cpu ../app/quor; do
    [ -x "$build/bench/$program" ] || { echo "$0: no $build/bench/$program; build with the benchmarks" >&2; exit 1; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-measure.XXXXXX")
busy_pids=()
for ((i = 0; i < ${BUSY_LOOPS:-0}; i++)); do
    (while :; do :; done) &
    busy_pids+=($!)
done
trap 'kill "${busy_pids[@]}" 2>/dev/null || true; "$sink" stop "$dir"; rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM

case ${SERVER:-pulseaudio} in
pulseaudio) "$sink" start "$dir" ;;
pipewire) "$sink" start "$dir" pipewire ;;
*) echo "$0: SERVER is pulseaudio or pipewire" >&2; exit 2 ;;
esac
eval "$("$sink" env "$dir")"
if [ -n "${SUSPEND_IDLE:-}" ]; then
    pactl load-module module-suspend-on-idle timeout="$SUSPEND_IDLE" >/dev/null
fi
# The player's own buffer size, as on a desktop, not the tests' long one.
unset PULSE_LATENCY_MSEC
export QT_QPA_PLATFORM=offscreen

# Qt's and SDL's chatter goes to a log, shown only when a program fails.
run() {
    "$@" 2>"$dir/stderr.log" || { cat "$dir/stderr.log" >&2; return 1; }
}

# Milliseconds from paplay's launch to its "Stream started." line, the
# server's report that it plays the sound.
paplay_start() {
    local start=$EPOCHREALTIME line
    while read -r line; do
        if [[ $line == *"Stream started"* ]]; then
            echo "$start $EPOCHREALTIME" | awk '{ printf "%.2f\n", ($2 - $1) * 1000 }'
            break
        fi
    done < <(paplay -v "$dir/kick.wav" 2>&1)
}

echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)," \
    "${BUSY_LOOPS:-0} busy loops; window's output: ${QUOR_AUDIO_OUTPUT:-chosen by the player};" \
    "server: ${SERVER:-pulseaudio}${SUSPEND_IDLE:+, idle sinks suspended after $SUSPEND_IDLE s}"
"$build/app/quor" render -o "$dir/kick.wav" --seed 1 >/dev/null
for ((i = 0; i < 20; i++)); do
    paplay_start
    sleep 0.8
done | sort -n | awk '{ v[NR] = $1 } END { printf "paplay launch to the start of its sound, %d runs: median %.2f ms   min %.2f ms   max %.2f ms\n", NR, (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
run "$build/bench/play_latency"
echo "The first Play again, in a new window, the pointer moved over it 150 ms before:"
run "$build/bench/play_latency" 1 150 | grep "first Play after start-up"
run "$build/bench/browse_latency"
run "$build/bench/idle_cpu"

#!/usr/bin/env bash
# Dropouts under load: plays kicks through the editor window while busy loops
# keep every core busy, records the null sink of a private sound server, and
# counts what the recording lost of each kick; `paplay` of the same WAV file
# is measured beside it in the same run. Through PulseAudio every kick must
# arrive bit for bit; through PipeWire's pulse server, which resamples, a
# kick counts as lost when silence was pushed into its first 0.44 s.
#   bench/measure_dropouts.sh [BUILD_DIR [PLAYS [LOOP_SECONDS [SERVERS [OUTPUTS]]]]]
# BUILD_DIR (default build/release) is a build with the benchmarks; PLAYS
# (100) Plays and as many preset browsing steps; LOOP_SECONDS (30) of
# "AutoLoop"; SERVERS (default "pulseaudio pipewire"); OUTPUTS the window's
# outputs compared (default "pulse sdl": the sound server's stream, and SDL2
# as before it). BUSY_LOOPS (default: one per core) sets the load.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
plays=${2:-100}
loop_seconds=${3:-30}
servers=${4:-pulseaudio pipewire}
outputs=${5:-pulse sdl}
busy_loops=${BUSY_LOOPS:-$(nproc)}
sink=$root/tests/playback/pulse_null_sink.sh
for program in dropout_driver count_dropouts; do
    [ -x "$build/bench/$program" ] || { echo "$0: no $build/bench/$program; build with the benchmarks" >&2; exit 1; }
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-dropouts.XXXXXX")
busy_pids=()
stop_all() {
    local pid
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    "$sink" stop "$dir" || true
    rm -rf "$dir"
}
trap stop_all EXIT
trap 'exit 1' INT TERM
export QT_QPA_PLATFORM=offscreen

# Records the sink while "$@" runs, then counts with MODE what the recording lost.
recorded() {
    local mode=$1 what=$2
    shift 2
    rm -f "$dir/heard.raw"
    "$sink" record "$dir" "$dir/heard.raw"
    "$@" 2>"$dir/stderr.log" || { cat "$dir/stderr.log" >&2; return 1; }
    sleep 0.3 # the recorder's own latency
    kill "$(cat "$dir/parec.pid")"
    printf '  %-34s %s\n' "$what" "$("$build/bench/count_dropouts" "$dir/heard.raw" "$dir/kicks" "$mode")"
}

# paplay of the start-up kick, as many times and as far apart as the Plays.
paplay_series() {
    local i pids=()
    for ((i = 0; i < plays; i++)); do
        paplay "$dir/kick.wav" &
        pids+=($!)
        sleep 0.8
    done
    wait "${pids[@]}"
}

for server in $servers; do
    if [ "$server" = pipewire ]; then
        "$sink" start "$dir" pipewire
        exact=gaps
    else
        "$sink" start "$dir"
        exact=exact
    fi
    eval "$("$sink" env "$dir")"
    unset PULSE_LATENCY_MSEC SDL_AUDIODRIVER # as on a desktop
    for ((i = 0; i < busy_loops; i++)); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
    echo "$server, $busy_loops busy loops; machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
    for output in $outputs; do
        export QUOR_AUDIO_OUTPUT=$output
        recorded "$exact" "Quor ($output), $plays Plays:" "$build/bench/dropout_driver" play "$plays" "$dir/kicks"
        if [ "$output" = "${outputs%% *}" ]; then
            head -c 50000 "$dir/kicks" >"$dir/kick.wav"
            recorded "$exact" "paplay, $plays plays of that WAV:" paplay_series
        fi
        recorded "$exact" "Quor ($output), $plays browse steps:" "$build/bench/dropout_driver" browse "$plays" "$dir/kicks"
        recorded loop "Quor ($output), AutoLoop:" "$build/bench/dropout_driver" loop "$loop_seconds" "$dir/kicks"
    done
    for pid in "${busy_pids[@]}"; do kill "$pid"; done
    busy_pids=()
    "$sink" stop "$dir"
    unset QUOR_AUDIO_OUTPUT
done

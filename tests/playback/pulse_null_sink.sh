#!/usr/bin/env bash
# A private PulseAudio server whose only output is a null sink, so tests can
# play real sound and record exactly what reached the output.
#
#   pulse_null_sink.sh start DIR [pipewire]
#                                        start the server; its files live in DIR. With
#                                        pipewire: PipeWire's pulse server instead (with
#                                        PipeWire, WirePlumber and a D-Bus session of its own),
#                                        which mixes at 48 kHz and so resamples
#   pulse_null_sink.sh env DIR           print the exports that send clients (SDL included) to it
#   pulse_null_sink.sh record DIR FILE   record the sink's output into FILE (raw s16le, mono,
#                                        44,100 Hz); returns once the first sound is in FILE
#   pulse_null_sink.sh stop DIR          stop the recorder, if any, then the server
#
# Works as root too: everything the server keeps lives under DIR, and the
# processes are stopped by the ids noted there.
set -euo pipefail

usage() {
    echo "usage: $0 start DIR [pipewire] | env|stop DIR | record DIR FILE" >&2
    exit 2
}
[ $# -ge 2 ] || usage
command=$1
dir=$(cd "$2" 2>/dev/null && pwd) || { echo "$0: no folder $2" >&2; exit 1; }

sink=quor_null
server_pid=$dir/pulseaudio.pid
recorder_pid=$dir/parec.pid
pipewire_pids=(pipewire pipewire-pulse wireplumber) # each noted in DIR/NAME.pid
bus_pid=$dir/dbus-daemon.pid
if [ -e "$dir/pipewire.pid" ] || [ "${3:-}" = pipewire ]; then
    socket=$dir/runtime/pulse/native
else
    socket=$dir/native
fi

# What clients need: the server's socket and a cookie file of their own (so
# nothing lands in the user's home). SDL is sent straight to PulseAudio.
# Half a second of buffering: when a busy machine holds up the player's audio
# thread, or holds up the server and it then catches up on the time it lost,
# the sink still finds the sound waiting instead of putting silence into the
# middle of it. Not much more: SDL writes its 128-frame buffers one by one,
# each a message to the sink's thread, whose queue takes 256 of them (743 ms).
# When a busy machine keeps that thread from running while a stream fills its
# buffer before it starts, the server holds back the messages past 256 until
# it sends the thread another one, and none comes: the stream waits for the
# sound held back, SDL waits for the stream to ask for more, and nothing ever
# plays (with a whole second, about one run in ten hung on a busy machine).
# Of the half second, 450 ms are the stream's buffer (the null sink takes
# 50 ms): 155 messages.
client_env() {
    cat <<ENV
export PULSE_SERVER='unix:$socket'
export PULSE_SINK='$sink'
export PULSE_COOKIE='$dir/cookie'
export PULSE_LATENCY_MSEC=500
export SDL_AUDIODRIVER=pulseaudio
ENV
}
eval "$(client_env)"

# Runs "$@" until it succeeds, for about ten seconds at most.
retry() {
    local tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ $tries -lt 200 ] || return 1
        sleep 0.05
    done
}

# True while the process noted in pid file $1 lives and is the program $2.
running() {
    [ -f "$1" ] || return 1
    local pid state
    pid=$(cat "$1")
    state=$(ps -o stat= -p "$pid" 2>/dev/null) || return 1
    [ "${state:0:1}" != Z ] && [ "$(ps -o comm= -p "$pid")" = "$2" ]
}

stopped() { ! running "$@"; }

# Stops the process noted in pid file $1 if it is still the program $2.
stop_process() {
    if running "$1" "$2"; then
        kill "$(cat "$1")"
        retry stopped "$1" "$2" || { echo "$0: $2 ($(cat "$1")) does not stop" >&2; return 1; }
    fi
    rm -f "$1"
}

# PipeWire's pulse server, with the null sink loaded through it.
start_pipewire() {
    mkdir -p "$dir/runtime" "$dir/config" "$dir/state"
    chmod 700 "$dir/runtime"
    export XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/config XDG_STATE_HOME=$dir/state
    dbus-daemon --session --fork --address="unix:path=$dir/bus" --print-pid >"$bus_pid"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/bus
    local program
    for program in "${pipewire_pids[@]}"; do
        "$program" </dev/null >"$dir/$program.log" 2>&1 &
        echo $! >"$dir/$program.pid"
        [ "$program" != pipewire ] || retry test -S "$dir/runtime/pipewire-0"
    done
    if ! retry pactl info || ! pactl load-module module-null-sink sink_name=$sink rate=44100 channels=1 \
        format=s16le >/dev/null || ! retry pactl set-default-sink $sink; then
        echo "$0: PipeWire's pulse server did not come up; its logs:" >&2
        cat "$dir"/pipewire*.log "$dir/wireplumber.log" >&2
        stop_pipewire
        exit 1
    fi
}

stop_pipewire() {
    local program
    for ((i = ${#pipewire_pids[@]} - 1; i >= 0; i--)); do
        program=${pipewire_pids[i]}
        stop_process "$dir/$program.pid" "$program"
    done
    stop_process "$bus_pid" dbus-daemon
}

case $command in
start)
    [ $# -eq 2 ] || { [ $# -eq 3 ] && [ "$3" = pipewire ]; } || usage
    if running "$server_pid" pulseaudio || running "$dir/pipewire.pid" pipewire; then
        echo "$0: a server already runs in $dir" >&2
        exit 1
    fi
    if [ $# -eq 3 ]; then
        start_pipewire
        exit 0
    fi
    mkdir -p "$dir/runtime" "$dir/config" "$dir/state"
    chmod 700 "$dir/runtime"
    XDG_RUNTIME_DIR=$dir/runtime XDG_CONFIG_HOME=$dir/config \
        PULSE_STATE_PATH=$dir/state PULSE_RUNTIME_PATH=$dir/runtime \
        pulseaudio -n --daemonize=no --use-pid-file=false --exit-idle-time=-1 \
        --realtime=false --high-priority=false --enable-memfd=false \
        --load="module-null-sink sink_name=$sink rate=44100 channels=1 format=s16le norewinds=1" \
        --load="module-native-protocol-unix socket=$socket auth-anonymous=1" \
        </dev/null >"$dir/pulseaudio.log" 2>&1 &
    echo $! >"$server_pid"
    if ! retry pactl info; then
        echo "$0: the server did not come up; its log:" >&2
        cat "$dir/pulseaudio.log" >&2
        stop_process "$server_pid" pulseaudio
        exit 1
    fi
    ;;
env)
    [ $# -eq 2 ] || usage
    client_env
    ;;
record)
    [ $# -eq 3 ] || usage
    running "$server_pid" pulseaudio || running "$dir/pipewire-pulse.pid" pipewire-pulse ||
        { echo "$0: no server runs in $dir" >&2; exit 1; }
    parec -d "$sink.monitor" --raw --format=s16le --rate=44100 --channels=1 --latency-msec=10 "$3" \
        </dev/null >/dev/null 2>"$dir/parec.log" &
    echo $! >"$recorder_pid"
    # Only a recorder that has already written something is sure to hear
    # whatever plays next from its first sample.
    retry test -s "$3" || { echo "$0: the recorder did not start; see $dir/parec.log" >&2; exit 1; }
    ;;
stop)
    [ $# -eq 2 ] || usage
    stop_process "$recorder_pid" parec
    stop_process "$server_pid" pulseaudio
    stop_pipewire
    ;;
*)
    usage
    ;;
esac

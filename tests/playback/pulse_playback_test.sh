#!/usr/bin/env bash
# Plays a sound through a private PulseAudio null sink while recording the
# sink's output, and checks that the recording holds the sound bit for bit.
#   pulse_playback_test.sh PROGRAM ARGS...
# runs PROGRAM ARGS... RECORDING with the sound server's variables set and
# the recorder running; PROGRAM plays and waits until RECORDING holds its
# sound.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 PROGRAM ARGS..." >&2; exit 2; }
sink=$(dirname "$0")/pulse_null_sink.sh

dir=""
trap '[ -n "$dir" ] && "$sink" stop "$dir"; [ -n "$dir" ] && rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM

# A run now and then never ends (one in ten to thirty here, more on a busy
# machine, with SDL's PulseAudio output): the stream stands uncorked with
# its buffer full and SDL's audio thread waits inside libpulse for a request
# that never comes. Once that happened, the same server hung the next runs
# too, so each try gets a server and a recording of its own. A run that
# hangs is tried again, up to four times, and says so; one that fails is
# not. A good run takes two or three seconds.
for attempt in 1 2 3 4; do
    dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-pulse.XXXXXX")
    "$sink" start "$dir"
    status=0
    (
        eval "$("$sink" env "$dir")" &&
            "$sink" record "$dir" "$dir/heard.raw" &&
            timeout 25 "$@" "$dir/heard.raw"
    ) || status=$?
    "$sink" stop "$dir"
    rm -rf "$dir"
    dir=""
    [ "$status" -ne 124 ] && exit "$status"
    echo "$0: $1 did not end within 25 s (attempt $attempt)" >&2
done
exit 124

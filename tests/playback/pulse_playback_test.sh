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

dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-pulse.XXXXXX")
trap '"$sink" stop "$dir"; rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM

"$sink" start "$dir"
eval "$("$sink" env "$dir")"
"$sink" record "$dir" "$dir/heard.raw"
# A program waiting for a sound gives up on its own after 30 s; one still
# running long after that hangs, and fails here rather than at the test's
# time limit, so the server is still stopped and its folder removed.
limit=90
status=0
timeout "$limit" "$@" "$dir/heard.raw" || status=$?
[ "$status" -ne 124 ] || echo "$0: $1 hung (did not end within $limit s)" >&2
exit "$status"

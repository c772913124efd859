#!/bin/sh
# Runs a command on a display of its own: Xvfb on a free display number,
# with openbox, so that focus and embedded windows behave as on a desktop.
# Usage: run_under_xvfb.sh COMMAND [ARGUMENTS...]
set -eu
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM
export DISPLAY=":$display"
# Xvfb takes a moment to listen; a display that answers xdpyinfo is ready.
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "Xvfb did not start on $DISPLAY" >&2; exit 1; }
    sleep 0.1
done
openbox >/dev/null 2>&1 &
wm=$!
"$@"

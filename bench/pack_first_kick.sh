#!/usr/bin/env bash
# Prints how long a big chromatic pack with SFZ instruments (by default 5,000
# presets x C-1..G9: 640,000 kicks) takes to write its first kick, the memory
# the process has used by then, and how long it takes to stop on SIGTERM (as Ctrl-C) and
# whether it says so.
# Usage: bench/pack_first_kick.sh [path/to/quor] [presets] [notes] [seconds to wait at most]
set -uo pipefail
quor="${1:-build/release/app/quor}"
count="${2:-5000}"
notes="${3:-C-1..G9}"
limit="${4:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/presets"
for i in $(seq 1 "$count"); do : > "$work/presets/kick-$i.bdf"; done # the start-up settings

now() { date +%s%N; }
seconds() { awk -v ns="$1" 'BEGIN { printf "%.2f s", ns / 1e9 }'; }

start=$(now)
"$quor" render "$work"/presets/*.bdf --notes "$notes" --sfz --out-dir "$work/out" --seed 1 2>"$work/err" &
pid=$!
until [ -n "$(find "$work/out" -maxdepth 1 -name '*.wav' -print -quit 2>/dev/null)" ]; do
  if [ $(( $(now) - start )) -gt $(( limit * 1000000000 )) ]; then
    echo "no kick after $limit s; $(find "$work/out" -maxdepth 1 -name '*.sfz' 2>/dev/null | wc -l) SFZ files by then"
    kill -KILL "$pid"
    exit 1
  fi
  sleep 0.01
done
first=$(( $(now) - start ))
memory=$(awk '/VmHWM/ { printf "%.0f MB", $2 / 1024 }' "/proc/$pid/status")
stop=$(now)
kill -TERM "$pid" # SIGINT: ignored by a job started with & in a script
wait "$pid"
status=$?
stopping=$(( $(now) - stop ))
echo "$count presets x $notes: first kick after $(seconds "$first"), peak memory by then $memory"
echo "SIGTERM: ended after $(seconds "$stopping") with status $status;" \
  "$(grep -c 'stopped early' "$work/err") 'stopped early' line(s)"

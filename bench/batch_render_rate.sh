#!/usr/bin/env bash
# Prints kicks per second for 1,000 random presets rendered by one
# `quor render --out-dir` process on all cores, beside the same presets
# rendered one `quor render` process each, and the same 1,000 as a resampled
# FLAC batch (FLAC 24-bit at 48,000 Hz).
# Usage: bench/batch_render_rate.sh [path/to/quor] [processes]
set -euo pipefail
quor="${1:-build/release/app/quor}"
processes="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# At 100 % every control may land anywhere in its range, whatever the base.
: > "$work/base.bdf"
"$quor" vary "$work/base.bdf" --count 1000 --amount 100 --seed 1 --out-dir "$work/presets"
presets=("$work"/presets/*.bdf)

now() { date +%s%N; }
rate() { # kicks nanoseconds -> kicks per second
  awk -v k="$1" -v ns="$2" 'BEGIN { printf "%.0f kicks/s (%.2f ms per kick)", k / (ns / 1e9), ns / 1e6 / k }'
}

best=""
for _ in 1 2 3; do
  rm -rf "$work/out"
  start=$(now)
  "$quor" render "${presets[@]}" --out-dir "$work/out" --seed 1
  took=$(( $(now) - start ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
echo "one process, $(nproc) cores, 1000 presets, wav16 44100 Hz: $(rate 1000 "$best") (best of 3)"

start=$(now)
for preset in "${presets[@]:0:$processes}"; do
  "$quor" render "$preset" -o "$work/one.wav" --seed 1
done
echo "one process per kick, $processes presets, one after another: $(rate "$processes" $(( $(now) - start )))"

best=""
for _ in 1 2 3; do
  rm -rf "$work/flac"
  start=$(now)
  "$quor" render "${presets[@]}" --out-dir "$work/flac" --seed 1 --format flac24 --rate 48000
  took=$(( $(now) - start ))
  if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
done
echo "one process, $(nproc) cores, 1000 presets, flac24 48000 Hz: $(rate 1000 "$best") (best of 3)"

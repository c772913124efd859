#!/usr/bin/env bash
# Prints the median wall time of a whole `quor render` process, which must
# start without loading the GUI toolkit.
# Usage: bench/render_process_time.sh [path/to/quor] [runs]
set -euo pipefail
quor="${1:-build/release/app/quor}"
runs="${2:-30}"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$quor" render -o "$out" --seed 1
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
printf 'quor render, whole process: median %d.%03d ms over %d runs\n' $((median / 1000)) $((median % 1000)) "$runs"

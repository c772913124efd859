#!/bin/sh
# Ardour's export of the Quor VST3, with Tune automated between the notes,
# compared with `quor render --seed 1` of each note's Tune, sample for sample.
# Needs Debian's ardour (7.x); run by hand after a build:
#   tests/plugin/ardour/ardour_export_check.sh [BUILD_DIR] [RATE...]
# (default build/release, at 44100 and 48000 Hz). Everything Ardour writes
# (its configuration, plugin cache and the session) stays in a scratch folder.
# Exit status: 0 all equal, 1 a difference, 2 could not run, 77 no Ardour.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build/release}" && pwd)
[ $# -gt 0 ] && shift
rates=${*:-44100 48000}

quor=$build/app/quor
bundle=$build/plugin/dpf/quor.vst3
compare=$build/tests/plugin/ardour/ardour_export_compare
scanner=/usr/lib/ardour7/ardour-vst3-scanner
for program in "$quor" "$compare"; do
  [ -x "$program" ] || { echo "ardour_export_check: build first: $program is missing"; exit 2; }
done
[ -d "$bundle" ] || { echo "ardour_export_check: build first: $bundle is missing"; exit 2; }
if ! command -v ardour7-lua >/dev/null || ! command -v ardour7-export >/dev/null || [ ! -x "$scanner" ]; then
  echo "SKIP: Ardour 7 is not installed (Debian package ardour)"
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quor-ardour-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
  XDG_DATA_HOME="$work/home/.local/share"
unset VST3_PATH
mkdir -p "$HOME/.vst3"
cp -r "$bundle" "$HOME/.vst3/"
# Ardour's scanner skips a plugin whose file is from the second of the scan.
find "$HOME/.vst3" -exec touch -d '-2 seconds' {} +
# Ardour's session tools only read the scanner's cache; the scanner needs
# Ardour's own libraries.
if ! LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -q "$HOME/.vst3/quor.vst3" >"$work/scan.log" 2>&1; then
  cat "$work/scan.log"
  echo "ardour_export_check: Ardour's VST3 scanner cannot load $bundle"
  exit 2
fi

# One note a second (every second beat at Ardour's 120 bpm), each with its
# Tune in cents and how many frames before it Tune moves there ("-": no
# move): well ahead, and one or two of the export's process cycles (1,024
# frames) ahead. A move within the note's own cycle reaches the plugin after
# that cycle's notes (DPF applies a VST3 change from its frame on only in the
# next block), so the note plays the kick it had: the rule of docs/plugin.md.
plan="0:- -300:22050 -300:- 700:2048 -1200:1024 2400:1024 350:4410 -4800:22050 4800:22050 0:22050"

failed=0
for rate in $rates; do
  echo "== Ardour export at $rate Hz"
  session="$work/session-$rate"
  notes="" points="" references="" frame=0 tune=""
  for step in $plan; do
    cents=${step%%:*} lead=${step#*:}
    frame=$((frame + rate))
    if [ -z "$tune" ]; then
      points="a:0:$cents"
    elif [ "$lead" != - ]; then
      points="$points a:$((frame - lead)):$cents"
    fi
    tune=$cents
    notes="$notes n:$frame"
    reference="$work/tune$cents-$rate.wav"
    [ -e "$reference" ] || "$quor" render -o "$reference" --seed 1 --tune="$cents" --rate "$rate" --format wav32f
    references="$references $frame:$reference"
  done
  length=$((frame + rate))
  # shellcheck disable=SC2086 # the lists are words
  if ! timeout 300 ardour7-lua "$here/kick_session.lua" "$session" kicks "$rate" Tune "$length" $notes $points \
    >"$work/lua.log" 2>&1 || ! grep -q "^kick_session.lua: .* at $rate Hz" "$work/lua.log"; then
    cat "$work/lua.log"
    echo "ardour_export_check: Ardour could not build the session"
    exit 2
  fi
  grep "^kick_session.lua" "$work/lua.log"
  # Some of Ardour's exports hang: each try has a time limit.
  exported="$work/export-$rate.wav"
  try=1
  until timeout 120 ardour7-export -b float -s "$rate" -o "$exported" "$session" kicks >"$work/export.log" 2>&1 &&
    [ -s "$exported" ]; do
    if [ $try -eq 3 ]; then
      cat "$work/export.log"
      echo "ardour_export_check: Ardour's export failed $try times"
      exit 2
    fi
    echo "(export try $try failed or hung; trying again)"
    try=$((try + 1))
  done
  status=0
  # shellcheck disable=SC2086
  "$compare" "$exported" $references >"$work/compare.log" 2>&1 || status=$?
  sed "s|$work/||g" "$work/compare.log"
  case $status in
    0) echo "PASS at $rate Hz: every note equals quor render --seed 1 of its Tune" ;;
    1) echo "FAIL at $rate Hz"; failed=1 ;;
    *) echo "ardour_export_check: cannot compare the export"; exit 2 ;;
  esac
done
exit $failed

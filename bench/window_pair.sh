# Sourced by the window benchmarks: the editor (quor) and a minimal Qt 6
# window from BUILD_DIR, each started RUNS times in turns, so a busy machine
# slows both alike.
#   . window_pair.sh BUILD_DIR RUNS   sets $quor and $minimal, a folder $dir
#                                     for the run, and the environment
#   compare_in_turns MEASURE UNIT DIVISOR TITLE
#       runs `MEASURE PROGRAM` (which prints one number) for each start and
#       prints the medians divided by DIVISOR in UNIT, and their ratio
build=$1
runs=$2
quor=$build/app/quor
minimal=$build/bench/minimal_window
for program in "$quor" "$minimal"; do
    [ -x "$program" ] || { echo "$0: no $program; build with the benchmarks" >&2; exit 1; }
done

# Without a display, Qt's offscreen platform, which maps windows all the same.
[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The editor's scratch folder and settings go to a folder of this run: a
# program that ends at once leaves its scratch folder behind.
dir=$(mktemp -d "${TMPDIR:-/tmp}/quor-window.XXXXXX")
trap 'rm -rf "$dir"' EXIT
export XDG_RUNTIME_DIR=$dir XDG_CONFIG_HOME=$dir TMPDIR=$dir

median_of() { # DIVISOR VALUES...
    local divisor=$1
    shift
    printf '%s\n' "$@" | sort -n |
        awk -v d="$divisor" '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m / d}'
}

compare_in_turns() { # MEASURE UNIT DIVISOR TITLE
    local measure=$1 unit=$2 divisor=$3 title=$4 editor=() baseline=() i
    for ((i = 0; i < runs; ++i)); do
        editor+=("$("$measure" "$quor")")
        baseline+=("$("$measure" "$minimal")")
    done
    local editor_median baseline_median
    editor_median=$(median_of "$divisor" "${editor[@]}")
    baseline_median=$(median_of "$divisor" "${baseline[@]}")
    echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg); platform ${QT_QPA_PLATFORM:-default}"
    echo "$title, median of $runs starts each:"
    printf "  %-32s %7s $unit\n" "editor window (quor)" "$editor_median" "minimal Qt 6 window" "$baseline_median"
    awk -v e="$editor_median" -v b="$baseline_median" 'BEGIN {printf "  %-32s %7.2fx\n", "ratio", e / b}'
}

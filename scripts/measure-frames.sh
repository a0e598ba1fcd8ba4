#!/usr/bin/env bash
# Measures what the game's window frames cost against bare SDL programs that do only the
# unavoidable work (bench/floor/), in real windows under a virtual X server, as a player would run
# them. Run after a build (scripts/play.sh or scripts/test.sh):
#
#   scripts/measure-frames.sh [build folder] [runs]
#
# - Resizing: the CPU of 50 window resizes, 480 x 800 and 720 x 1280 by turns, 0.1 s apart (each
#   one drawn before the next comes), on the cover screen; the floor scales one still
#   720 x 1280 frame into the window on each resize and presents it (resize-floor).
# - A moving frame: a rank-6 game played by --autoplay in a window; its frames shown one after
#   another at the frame rate (tiles sliding, engine/backend/frame_stats.h) and their CPU; the
#   floor pushes the same area a frame (the game's median), and the whole frame (moving-floor).
#
# CPU is the process's, all threads, read from /proc/<pid>/task/*/sched for the resizes, and the
# main thread's per frame (CLOCK_THREAD_CPUTIME_ID) for the moving frames. Each figure is the
# median of the runs (3 by default). Needs xvfb-run and xdotool (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly screen_spec="-screen 0 800x1423x24"

if [ "${1:-}" != "--inside" ]; then
    build=$(realpath "${1:-build}")
    runs=${2:-3}
    for program in app/slidepuzzle bench/resize-floor bench/moving-floor; do
        [ -x "$build/$program" ] || { echo "measure-frames: no $build/$program (build first)" >&2; exit 1; }
    done
    for tool in xvfb-run xdotool; do
        command -v "$tool" >/dev/null || { echo "measure-frames: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
    done
    exec xvfb-run -a -s "$screen_spec" "$0" --inside "$build" "$runs"
fi
build=$2
runs=$3
game=$build/app/slidepuzzle
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# CPU time of every thread of a process so far, in ms.
cpu_ms() { # pid
    awk '/^se.sum_exec_runtime/ {sum += $3} END {printf "%.3f", sum}' /proc/"$1"/task/*/sched
}

median() { # numbers, one a line
    sort -g | awk '{v[NR] = $1} END {printf "%s", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# The CPU of 50 resizes of the window of a program already started ($pid), in ms.
resize_cpu() { # pid
    local window before after
    window=$(xdotool search --sync --pid "$1" | head -1)
    sleep 1.5
    before=$(cpu_ms "$1")
    for _ in $(seq 25); do
        xdotool windowsize "$window" 480 800
        sleep 0.1
        xdotool windowsize "$window" 720 1280
        sleep 0.1
    done
    # What the last resize started is over by then.
    sleep 1.5
    after=$(cpu_ms "$1")
    awk -v a="$before" -v b="$after" 'BEGIN {printf "%.0f", b - a}'
}

stop() { # pid
    kill -TERM "$1"
    wait "$1" || true
}

game_resizes() {
    rm -rf "${work:?}/data" && mkdir -p "$work/data"
    : >"$work/cover.log"
    "$game" --verbose --data-dir "$work/data" 2>"$work/cover.log" &
    local pid=$!
    for _ in $(seq 300); do
        grep -q "Scene CoverScene shown" "$work/cover.log" && break
        sleep 0.05
    done
    resize_cpu "$pid"
    stop "$pid"
}

floor_resizes() {
    "$build/bench/resize-floor" &
    local pid=$!
    resize_cpu "$pid"
    stop "$pid"
}

# The summary line's figures: moving frames a second, median CPU in us, median pixels.
moving_figures() { # summary line
    sed -E 's/.*moving: [0-9]+, ([0-9.]+) a second, CPU ([0-9]+) us each.* ([0-9]+) pixels each.*/\1 \2 \3/' <<<"$1"
}

game_moving() {
    rm -rf "${work:?}/data" && mkdir -p "$work/data"
    local line
    line=$("$game" --verbose --data-dir "$work/data" --autoplay --rank 6 --games 2 2>&1 | grep "Frames: ")
    moving_figures "$line"
}

floor_moving() { # floor options
    moving_figures "$("$build/bench/moving-floor" "$@")"
}

: >"$work/resize" && : >"$work/moving"
for _ in $(seq "$runs"); do
    echo "$(game_resizes) $(floor_resizes)" >>"$work/resize"
    read -r rate cpu pixels < <(game_moving)
    read -r _ area_cpu _ < <(floor_moving --pixels "$pixels")
    read -r _ whole_cpu _ < <(floor_moving --whole)
    echo "$rate $cpu $pixels $area_cpu $whole_cpu" >>"$work/moving"
done

column_median() { # file, column
    awk -v c="$2" '{print $c}' "$1" | median
}
resize_game=$(column_median "$work/resize" 1)
resize_floor=$(column_median "$work/resize" 2)
rate=$(column_median "$work/moving" 1)
moving_game=$(column_median "$work/moving" 2)
pixels=$(column_median "$work/moving" 3)
moving_area=$(column_median "$work/moving" 4)
moving_whole=$(column_median "$work/moving" 5)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

printf '%-52s %s\n' \
    "50 resizes, game (cover screen)" "$resize_game ms" \
    "50 resizes, floor (one still frame rescaled)" "$resize_floor ms" \
    "  game / floor" "$(ratio "$resize_game" "$resize_floor")" \
    "moving frame, game (rank-6 autoplay)" "$moving_game us, $pixels pixels, $rate a second" \
    "moving frame, floor pushing the same area" "$moving_area us" \
    "moving frame, floor pushing the whole frame" "$moving_whole us" \
    "  game / same-area floor" "$(ratio "$moving_game" "$moving_area")"
echo "(medians of $runs runs; CPU of all threads for the resizes, of the main thread per moving frame)"

#!/usr/bin/env bash
# Measures the game in a real window under a virtual X server, as a player would run it: the peak
# resident memory, the time from exec to the cover screen on the window, and the CPU the game
# takes while its screen is at rest: the cover, a rank-6 game before the first touch and the same
# game with its clock running. Then a rank-4 game with hints: its peak and what stays resident
# once the first hint has built the 4 x 4 pattern data, and how long the game takes to exit when
# its window is closed, or it quits otherwise, while that build runs. Run after a build
# (scripts/play.sh or scripts/test.sh):
#
#   scripts/measure-window.sh [path/to/slidepuzzle]
#
# Each figure is read from /proc while the game runs; the game is then closed as a window manager
# would close it. Needs xvfb-run (scripts/setup.sh installs it).
set -euo pipefail
cd "$(dirname "$0")/.."

# A display on which the window gets the 720 x 1280 design size: 90% of the display's height
# (1423) or width (800), whichever gives the smaller window.
readonly screen_spec="-screen 0 800x1423x24"
readonly rest_seconds=5

if [ "${1:-}" != "--inside" ]; then
    game=$(realpath "${1:-build/app/slidepuzzle}")
    [ -x "$game" ] || { echo "measure-window: no game at $game (build first)" >&2; exit 1; }
    command -v xvfb-run >/dev/null || { echo "measure-window: xvfb-run is missing (scripts/setup.sh)" >&2; exit 1; }
    exec xvfb-run -a -s "$screen_spec" "$0" --inside "$game"
fi
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { # utime + stime of a process
    awk '{print $14 + $15}' "/proc/$1/stat"
}

peak_rss_mb() {
    awk '/^VmHWM:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"
}

# Waits until the log says the scene reached the screen; prints that line's Unix time.
wait_shown() { # log, scene
    for _ in $(seq 1 300); do
        if line=$(grep -m1 "Scene $2 shown at Unix time" "$1"); then
            echo "${line##* }"
            return 0
        fi
        sleep 0.05
    done
    echo "measure-window: $2 never showed; the log says:" >&2
    cat "$1" >&2
    return 1
}

# CPU share of one core over the rest period, in percent.
rest_cpu() { # pid
    local before after
    before=$(cpu_ticks "$1")
    sleep "$rest_seconds"
    after=$(cpu_ticks "$1")
    awk -v t="$((after - before))" -v hz="$ticks_per_second" -v s="$rest_seconds" \
        'BEGIN {printf "%.1f", 100 * t / hz / s}'
}

stop_game() { # pid
    kill -TERM "$1"
    wait "$1" || true
}

# The cover screen of a first run.
mkdir -p "$work/cover"
: >"$work/cover.log" # there before the first look at it
start=$(date +%s.%N)
"$game" --verbose --data-dir "$work/cover" 2>"$work/cover.log" &
pid=$!
shown=$(wait_shown "$work/cover.log" CoverScene)
cover_ms=$(awk -v a="$start" -v b="$shown" 'BEGIN {printf "%.0f", (b - a) * 1000}')
sleep 1
cover_cpu=$(rest_cpu "$pid")
cover_rss=$(peak_rss_mb "$pid")
stop_game "$pid"

# The data folder and script of a game of a rank, started from the cover as a player would; the
# script's lines after the start.
prepare_game() { # name, rank, script lines
    local name=$1 rank=$2
    shift 2
    rm -rf "${work:?}/$name"
    mkdir -p "$work/$name"
    printf '{"rts":{"3":0.0,"4":0.0,"5":0.0,"6":0.0},"Rank":%d,"MusicEnable":true,"SoundEnable":true}' "$rank" \
        >"$work/$name/gd.json"
    printf '%s\n' "wait-scene CoverScene" "click Canvas/PlayButton" "wait-scene BattleScene" \
        "click Canvas/StartButton" "$@" >"$work/$name.script"
}

# Such a game in the background ($pid), once its screen is shown.
start_game() { # name, rank, script lines
    prepare_game "$@"
    : >"$work/$1.log"
    "$game" --verbose --data-dir "$work/$1" --script "$work/$1.script" 2>"$work/$1.log" &
    pid=$!
    wait_shown "$work/$1.log" BattleScene >/dev/null
}

# At rest before and after the first touch.
battle() { # name, rank, extra script lines
    local name=$1 rank=$2
    shift 2
    start_game "$name" "$rank" "wait 0.5" "$@" "keep-running"
    sleep 2
}
battle battle-still 6
still_cpu=$(rest_cpu "$pid")
still_rss=$(peak_rss_mb "$pid")
stop_game "$pid"
battle battle-clock 6 "tap 360 820" "wait 0.5"
clock_cpu=$(rest_cpu "$pid")
clock_rss=$(peak_rss_mb "$pid")
stop_game "$pid"

rss_mb() {
    awk '/^VmRSS:/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"
}

threads() {
    awk '/^Threads:/ {print $2}' "/proc/$1/status"
}

# A rank-4 game without hints and one with three: the first builds the pattern data on the hint
# worker, two more come after touches; then the game at rest, and how long it takes to exit.
battle battle-rank4 4 "tap 360 820" "wait 1" "tap 360 700" "wait 1"
sleep 3
rank4_rss=$(peak_rss_mb "$pid")
stop_game "$pid"
battle battle-hints 4 "key H" "wait 4" "tap 360 820" "key H" "wait 1" "tap 360 700" "key H" "wait 1"
sleep 6
hints_rss=$(peak_rss_mb "$pid")
hints_after=$(rss_mb "$pid")
close_start=$(date +%s.%N)
stop_game "$pid"
close_end=$(date +%s.%N)
rest_exit=$(awk -v a="$close_start" -v b="$close_end" 'BEGIN {printf "%.0f", (b - a) * 1000}')

# Closing the window (as the window manager does, which the game takes as a quit) while the first
# hint builds the pattern data: the time from the close to the process's end. The build starts
# when the hint worker's thread appears; the close comes a tenth of a second into it.
start_game exit 4 "wait 1" "key H" "keep-running"
sleep 0.5
threads_before=$(threads "$pid")
for _ in $(seq 1 300); do
    [ "$(threads "$pid")" -gt "$threads_before" ] && break
    sleep 0.005
done
sleep 0.1
close_start=$(date +%s.%N)
stop_game "$pid"
close_end=$(date +%s.%N)
build_exit=$(awk -v a="$close_start" -v b="$close_end" 'BEGIN {printf "%.0f", (b - a) * 1000}')

# The other ways to quit during that build: the pause screen's Quit, and a --seconds limit that
# comes a moment after the hint was asked for. Each is the wall time of a scripted run that asks
# for the hint, less that of the same run without it, in ms.
scripted_ms() { # extra game options, script lines
    local options=$1
    shift
    prepare_game quit 4 "wait 1" "$@"
    local start end
    start=$(date +%s.%N)
    # shellcheck disable=SC2086 # the options are words
    "$game" --data-dir "$work/quit" --script "$work/quit.script" $options 2>/dev/null || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN {printf "%.0f", (b - a) * 1000}'
}
readonly pause_quit=("click Canvas/Header/PauseButton" "wait-form PauseForm" "wait 0.5"
    "click Canvas/PauseForm(Clone)/Panel/QuitButton" "wait 5")
pause_exit=$(($(scripted_ms "" "key H" "wait 0.1" "${pause_quit[@]}") - $(scripted_ms "" "wait 0.1" "${pause_quit[@]}")))
limit_exit=$(($(scripted_ms "--seconds 2.4" "key H" "keep-running") - $(scripted_ms "--seconds 2.4" "keep-running")))

printf '%-48s %s\n' \
    "exec -> cover shown" "$cover_ms ms" \
    "peak RSS, cover (after $((rest_seconds + 1)) s at rest)" "$cover_rss MB" \
    "peak RSS, rank-6 game with its clock running" "$clock_rss MB" \
    "CPU at rest, cover" "$cover_cpu %" \
    "CPU at rest, rank-6 game before the first touch" "$still_cpu %" \
    "CPU, rank-6 game with its clock running" "$clock_cpu %" \
    "peak RSS, rank-4 game without hints" "$rank4_rss MB" \
    "peak RSS, rank-4 game with three hints" "$hints_rss MB" \
    "RSS after them, at rest" "$hints_after MB" \
    "exit after a close, at rest" "$rest_exit ms" \
    "exit after a close during the first 4 x 4 hint" "$build_exit ms" \
    "exit by the pause screen then, time added" "$pause_exit ms" \
    "exit at a --seconds limit then, time added" "$limit_exit ms"
echo "(peak RSS of the rank-6 game before the first touch: $still_rss MB; CPU in % of one core)"

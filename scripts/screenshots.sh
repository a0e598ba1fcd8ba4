#!/usr/bin/env bash
# Makes the README's screenshots with the game's own headless runs: the cover, a game in progress
# with a hint, the pause form, the win form, a game left and offered again, the statistics form, a
# replay, Play a code and the confirmation before a restart, in English and in Chinese, a game on a
# tall phone and in a landscape window, a game in each of the other themes, and the framework's
# gallery. Run after a build (scripts/play.sh or scripts/test.sh); the pictures go to
# docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/app/slidepuzzle
out=docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shoot() { # language, name, then script lines; the window size is $size (default 720x1280), the
           # theme $theme (default light)
    local lang=$1 name=$2
    shift 2
    mkdir -p "$work/$lang-$name"
    printf '%s\n' "$@" "screenshot $out/$name-$lang.png" >"$work/$lang-$name/script"
    "$game" --headless --size "${size:-720x1280}" --lang "$lang" --theme "${theme:-light}" \
        --data-dir "$work/$lang-$name" --script "$work/$lang-$name/script"
}

for lang in en_US zh_CN; do
    shoot "$lang" cover "wait-scene CoverScene" "wait 0.5"
    # The shuffle leaves the empty cell at the bottom right: the tiles left of it slide.
    shoot "$lang" battle "wait-scene CoverScene" "click Canvas/PlayButton" "wait-scene BattleScene" \
        "click Canvas/StartButton" "wait 0.3" "tap 360 950" "wait 0.4" "tap 150 950" "wait 1.2" "key H" \
        "wait 0.3"
    shoot "$lang" resume "wait-scene CoverScene" "click Canvas/PlayButton" "wait-scene BattleScene" \
        "click Canvas/StartButton" "wait 0.3" "tap 360 950" "wait 0.4" "tap 150 950" "wait 1.2" \
        "click Canvas/Header/PauseButton" "wait-form PauseForm" "wait 0.5" \
        "click Canvas/PauseForm(Clone)/Panel/MenuButton" "wait-scene CoverScene" "wait 0.3" \
        "click Canvas/PlayButton" "wait-scene BattleScene" "wait 0.5"
    shoot "$lang" pause "wait-scene CoverScene" "click Canvas/PlayButton" "wait-scene BattleScene" \
        "click Canvas/StartButton" "wait 0.3" "click Canvas/Header/PauseButton" "wait-form PauseForm" "wait 0.5"
    # Restart on a game under way asks first; Tab puts the focus ring on Cancel.
    shoot "$lang" confirm "wait-scene CoverScene" "click Canvas/PlayButton" "wait-scene BattleScene" \
        "click Canvas/StartButton" "wait 0.3" "tap 360 950" "wait 0.4" "click Canvas/RestartButton" \
        "wait-form ConfirmForm" "wait 0.5" "key Tab" "wait 0.1"
    mkdir -p "$work/$lang-win"
    "$game" --headless --lang "$lang" --data-dir "$work/$lang-win" --autoplay --rank 4 \
        --screenshot "$out/win-$lang.png"
    # The statistics after those games.
    printf '%s\n' "wait-scene CoverScene" "wait 0.3" "click Canvas/StatsButton" "wait-form StatsForm" \
        "wait 0.5" "screenshot $out/stats-$lang.png" >"$work/$lang-win/stats"
    "$game" --headless --lang "$lang" --data-dir "$work/$lang-win" --script "$work/$lang-win/stats"
    # That game played back, paused a little way in.
    printf '%s\n' "wait-scene CoverScene" "wait 0.3" "click Canvas/StatsButton" "wait-form StatsForm" \
        "wait 0.5" "click Canvas/StatsForm(Clone)/Panel/ReplayBest4" "wait-scene ReplayScene" "wait 2.5" \
        "key Space" "wait 0.5" "screenshot $out/replay-$lang.png" >"$work/$lang-win/replay"
    "$game" --headless --lang "$lang" --data-dir "$work/$lang-win" --script "$work/$lang-win/replay"
    # Play a code with a mistyped one.
    shoot "$lang" code "wait-scene CoverScene" "click Canvas/CodeButton" "wait-form CodeForm" "key 3" "key Q" \
        "key 9" "key Z" "key 4" "key K" "key Return" "wait 0.5"
done
# Other shapes, played with the keys: the tile left of the empty corner slides right, twice.
for shape in tall:720x1680 landscape:1280x720; do
    size=${shape#*:} shoot en_US "shape-${shape%%:*}" "wait-scene CoverScene" "wait 1" "key Return" \
        "wait-scene BattleScene" "key Space" "wait 0.3" "key Right" "wait 0.4" "key Right" "wait 1.2"
done
# The other themes, a game in progress with a hint as above.
for other in dark contrast; do
    theme=$other shoot en_US "theme-$other" "wait-scene CoverScene" "click Canvas/PlayButton" \
        "wait-scene BattleScene" "click Canvas/StartButton" "wait 0.3" "tap 360 950" "wait 0.4" "tap 150 950" \
        "wait 1.2" "key H" "wait 0.3"
done
mkdir -p "$work/gallery"
"$game" --headless --scene Gallery --seconds 1 --data-dir "$work/gallery" --screenshot "$out/gallery.png"

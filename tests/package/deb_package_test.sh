#!/usr/bin/env bash
# Builds the Debian package of a finished build, checks its dependencies and desktop files, unpacks
# it into a temporary root and plays a headless autoplay game from there; then installs the same
# build under another prefix with cmake --install and plays again. Neither run may write anything
# outside the player's data folder (but for the state dump it was asked for and its log).
# Usage: deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Plays one rank-3 game with the executable given, as a player with an empty home folder would.
play_from() {
    local game=$1 name=$2
    local home=$work/home-$name
    mkdir -p "$home"
    local before
    before=$(find "$work" -path "$home" -prune -o -print | sort)
    env -i PATH=/usr/bin:/bin HOME="$home" "$game" --headless --autoplay --rank 3 \
        --dump-state "$home/state.json" 2>"$home/log.txt" || fail "$name: autoplay did not win: $(cat "$home/log.txt")"
    grep -q '"WinForm(Clone)"' "$home/state.json" || fail "$name: no win form at the end"
    [ -f "$home/.local/share/slidepuzzle/gd.json" ] || fail "$name: no save file in the player's data folder"
    local appeared
    appeared=$(find "$work" -path "$home" -prune -o -print | sort | comm -13 <(echo "$before") -)
    [ -z "$appeared" ] || fail "$name: files appeared outside the player's data folder: $appeared"
    local extra
    extra=$(find "$home" -type f ! -path "$home/.local/share/slidepuzzle/*" ! -path "$home/state.json" \
        ! -path "$home/log.txt")
    [ -z "$extra" ] || fail "$name: wrote outside its data folder: $extra"
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.txt" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.txt")"
deb=$(find "$work/out" -maxdepth 1 -name 'slidepuzzle_*.deb')
[ -n "$deb" ] || fail "no package in $work/out"

depends=$(dpkg-deb --field "$deb" Depends)
for needed in libsdl2- libsdl2-ttf- libpng16- libvorbisfile3 zlib1g libstdc++6 fonts-dejavu-core \
    fonts-wqy-microhei; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section is not games"

root=$work/root
dpkg-deb --extract "$deb" "$root"
usr=$root/usr
for file in bin/slidepuzzle bin/slidepuzzle-solve share/slidepuzzle/Scenes/PreloadScene.json share/slidepuzzle/StreamingAssets/Linux \
    share/man/man6/slidepuzzle.6.gz; do
    [ -e "$usr/$file" ] || fail "the package lacks $file"
done
desktop=$(find "$usr/share/applications" -name '*.desktop')
id=$(basename "$desktop" .desktop)
for icon in scalable/apps/$id.svg 64x64/apps/$id.png 128x128/apps/$id.png 256x256/apps/$id.png; do
    [ -f "$usr/share/icons/hicolor/$icon" ] || fail "the package lacks the icon $icon"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.txt")"
man --local-file "$usr/share/man/man6/slidepuzzle.6.gz" 2>/dev/null | grep -q -- '--headless' ||
    fail "the man page does not render"

play_from "$usr/bin/slidepuzzle" deb
# The 4 x 4 solver's pattern data is built where it is used, never shipped.
[ ! -e "$usr/share/slidepuzzle/Solver" ] || fail "the package ships pattern data"

# Any other prefix: the game still finds its data from its own place.
cmake --install "$build" --prefix "$work/elsewhere/game" >"$work/install.txt" 2>&1 ||
    fail "cmake --install: $(cat "$work/install.txt")"
play_from "$work/elsewhere/game/bin/slidepuzzle" prefix
# The solver lands beside the game and answers from there.
answer=$(echo "1 2 3 4 5 6 7 0 8" | "$work/elsewhere/game/bin/slidepuzzle-solve") ||
    fail "the installed slidepuzzle-solve failed"
[ "$answer" = "moves 1 touches 1 optimal 1 : 8" ] || fail "the installed slidepuzzle-solve answered: $answer"
echo "package and installed trees play"

#!/usr/bin/env bash
# Builds the browser version of the game into build-web/site/, a folder any static web host can
# serve: the page, the game's code (.js, .wasm) and its data, the web app manifest with its icons,
# and a service worker that keeps them all for playing offline. Installs what it needs first
# (Debian's Emscripten and Chromium, the libraries' sources), builds the libraries once into a
# cache outside the tree (scripts/web/libraries.sh), then the content with a native build's tools
# (build-web/host/) and the game with Emscripten (build-web/).
#
#   scripts/web.sh              build
#   scripts/web.sh serve [PORT] serve build-web/site/ on 127.0.0.1 (default port 8080)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-build}" in
build) ;;
serve)
    exec node scripts/web/serve.mjs build-web/site "${2:-8080}"
    ;;
*)
    echo "usage: scripts/web.sh [serve [PORT]]" >&2
    exit 2
    ;;
esac

jobs=$(nproc)
# Runs a step with its output in a log, shown when it fails; says how long it took.
step() {
    local name=$1 log=build-web/$1.log start=$SECONDS
    shift
    mkdir -p build-web
    if ! "$@" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "web.sh: $name failed (the whole output is in $log)" >&2
        exit 1
    fi
    echo "web.sh: $name took $((SECONDS - start)) s"
}

scripts/setup.sh
scripts/web/setup.sh
prefix=$(scripts/web/libraries.sh)

# The content builder and the synthesiser run on this machine: a native build of just those two.
step host-configure cmake -S . -B build-web/host -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
step host-tools cmake --build build-web/host -j "$jobs" --target content_builder slidepuzzle_synth

# Emscripten's tools run under Node, which must find Debian's JavaScript modules.
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
# A build configured against other libraries (the cache key changed and the old folder is gone)
# keeps their paths in its cache: find them again.
if [ "$(cat build-web/libraries-prefix 2>/dev/null)" != "$prefix" ]; then
    rm -f build-web/CMakeCache.txt
fi
# Emscripten's output, run by CMake's checks under Node, must not try fetch().
step configure emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DSLIDEPUZZLE_WARNINGS_AS_ERRORS=ON \
    -DSLIDEPUZZLE_HOST_TOOLS="$PWD/build-web/host" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node;--no-experimental-fetch"
echo "$prefix" >build-web/libraries-prefix
step game cmake --build build-web -j "$jobs" --target site
echo "web.sh: the site is in build-web/site/ (scripts/web.sh serve to try it)"

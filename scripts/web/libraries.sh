#!/usr/bin/env bash
# Builds the libraries the game links, for WebAssembly, from Debian's source packages, into a cache
# folder outside the source tree: $XDG_CACHE_HOME/slidepuzzle-web (default ~/.cache/slidepuzzle-web).
# A build is kept under a key made of the library versions, the compiler, the flags and the build
# steps, and reused while the key holds; a changed key builds anew (and the old build goes). Only static libraries, without
# their tests, programs or documentation. Prints the prefix to use.
set -euo pipefail

cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/slidepuzzle-web
jobs=$(nproc)
# Size matters as much as speed in a page: SDL (its blitters draw every frame), the music decoder
# and zlib are made fast, the libraries that run only while loading (images, fonts) small.
cflags="-O2 -g0"
small_cflags="-Oz -g0"

# Debian source package → the library in it.
sources=(zlib libpng1.6 freetype libogg libvorbis libsdl2 libsdl2-ttf)

log() { echo "web libraries: $*" >&2; }

newest_version() {
    apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1
}

fetch() {
    local source=$1
    (cd "$work" && apt-get source -qq "$source=${version[$source]}" >/dev/null 2>"$work/$source.log") || {
        cat "$work/$source.log" >&2
        exit 1
    }
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$source-*" | head -n 1
}

cmake_library() {
    local dir=$1
    shift
    emcmake cmake -S "$dir" -B "$dir/build-web" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF "$@" \
        >"$dir.configure.log" 2>&1 || { tail -n 40 "$dir.configure.log" >&2; exit 1; }
    cmake --build "$dir/build-web" -j "$jobs" >"$dir.build.log" 2>&1 || { tail -n 40 "$dir.build.log" >&2; exit 1; }
    cmake --install "$dir/build-web" >/dev/null
}

timed() {
    local start=$SECONDS
    "$@"
    log "$1 took $((SECONDS - start)) s"
}

build_zlib() {
    local dir
    dir=$(fetch zlib)
    # Its CMake build wants a Windows resource file that the Debian tarball leaves out.
    (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" >"$dir.configure.log" 2>&1 &&
        emmake make -j "$jobs" libz.a >"$dir.build.log" 2>&1 && emmake make install >/dev/null 2>&1) ||
        { tail -n 40 "$dir".*.log >&2; exit 1; }
}

build_libpng() {
    cmake_library "$(fetch libpng1.6)" -DCMAKE_C_FLAGS="$small_cflags" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
}

build_freetype() {
    # Only the modules that read and draw TrueType fonts, hinted by their own instructions (the
    # game's fonts all are): FreeType's own way to choose them is a module list of one's own, named
    # by FT_CONFIG_MODULES_H. The other modules stay in the archive, and out of the game.
    local modules=$work/modules-ft
    mkdir -p "$modules"
    printf '%s\n' 'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )' \
        'FT_USE_MODULE( FT_Module_Class, sfnt_module_class )' \
        'FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )' >"$modules/slidepuzzle-ftmodule.h"
    # Its zlib stays on: without it FreeType compiles a zlib copy of its own, which clashes with ours.
    cmake_library "$(fetch freetype)" \
        -DCMAKE_C_FLAGS="$small_cflags -I$modules -DFT_CONFIG_MODULES_H='<slidepuzzle-ftmodule.h>'" \
        -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libogg() {
    cmake_library "$(fetch libogg)" -DINSTALL_DOCS=OFF
}

build_libvorbis() {
    cmake_library "$(fetch libvorbis)"
}

build_sdl2() {
    # Video, events, audio and the software renderer; no threads, so no cross-origin isolation.
    cmake_library "$(fetch libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
        -DSDL2_DISABLE_SDL2MAIN=ON -DSDL2_DISABLE_UNINSTALL=ON \
        -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
        -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DUMMYVIDEO=OFF \
        -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF
}

build_sdl2_ttf() {
    cmake_library "$(fetch libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# The game's JSON library is header-only: the host's copy and its CMake package, where the
# toolchain looks.
copy_json() {
    cp -r /usr/include/nlohmann "$prefix/include/"
    mkdir -p "$prefix/share/cmake"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

declare -A version
for s in "${sources[@]}"; do
    version[$s]=$(newest_version "$s")
    if [ -z "${version[$s]}" ]; then
        log "no source package $s (is there a deb-src entry? scripts/web/setup.sh adds one)"
        exit 1
    fi
done

# The key: what decides the libraries' bytes (versions, compiler, flags, the steps below), not the
# wording of this script's messages.
steps=(cmake_library build_zlib build_libpng build_freetype build_libogg build_libvorbis build_sdl2 build_sdl2_ttf
    copy_json)
key_text=$( {
    for s in "${sources[@]}"; do echo "$s ${version[$s]}"; done
    emcc --version | head -n 1
    echo "$cflags $small_cflags"
    declare -f "${steps[@]}"
} )
key=$(printf '%s' "$key_text" | sha256sum | cut -c1-16)
prefix=$cache_root/libs-$key
if [ -f "$prefix/.complete" ]; then
    log "reusing $prefix"
    echo "$prefix"
    exit 0
fi

log "building into $prefix"
mkdir -p "$cache_root"
for old in "$cache_root"/libs-*; do
    [ "$old" != "$prefix" ] && [ -d "$old" ] && rm -rf "$old"
done
rm -rf "$prefix"
work=$(mktemp -d "$cache_root/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$prefix"/{include,lib}

# Emscripten's tools run under Node, which must find Debian's JavaScript modules; its output, run
# by CMake's checks, must not try fetch().
export NODE_PATH=/usr/share/nodejs
export CFLAGS="$cflags" CXXFLAGS="$cflags"
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
emulator="/usr/bin/node;--no-experimental-fetch"

start=$SECONDS
# Two chains side by side, each in the order its libraries need one another: the configure steps
# run one process at a time, so the second chain fills the other core.
(timed build_zlib; timed build_libpng; timed build_freetype) &
chain_a=$!
(timed build_libogg; timed build_libvorbis; timed build_sdl2) &
chain_b=$!
# Both are waited for before anything is judged: the work folder goes when this script ends.
status=0
wait "$chain_a" || status=1
wait "$chain_b" || status=1
[ $status -eq 0 ] || exit 1
timed build_sdl2_ttf
copy_json
rm -rf "$prefix/share/man" "$prefix/share/doc"
touch "$prefix/.complete"
log "built in $((SECONDS - start)) s"
echo "$prefix"

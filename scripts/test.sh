#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the address sanitizer build, then
# the thread sanitizer build (the engine, platform and framework with the tests of their threads).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSLIDEPUZZLE_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build
run_suite build-asan -DSLIDEPUZZLE_SANITIZE=ON
run_suite build-tsan -DSLIDEPUZZLE_SANITIZE_THREAD=ON

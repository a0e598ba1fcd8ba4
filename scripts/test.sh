#!/usr/bin/env bash
# Builds everything and runs every test: the normal build, then the address sanitizer build, then
# the thread sanitizer build (the engine, platform, framework and game rules with the tests of their
# threads), then the browser build played in headless Chromium (tests/web/). Each phase prints how
# long it took.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
timed() {
    local start=$SECONDS
    "$@"
    echo "test.sh: $* took $((SECONDS - start)) s"
}
# Line tables only (-g1): failures and sanitizer reports still name functions, files and lines,
# and the tests compile about a third faster than with full debug information.
run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
        -DSLIDEPUZZLE_WARNINGS_AS_ERRORS=ON "$@" >/dev/null
    timed cmake --build "$dir" -j "$jobs"
    timed ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_suite build
# The sanitizer build is clang's, so that both compilers gate every change; it also builds in about
# half the processor time GCC takes with the sanitizers.
run_suite build-asan -DSLIDEPUZZLE_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++
run_suite build-tsan -DSLIDEPUZZLE_SANITIZE_THREAD=ON

# The browser build (its libraries come from a cache outside the tree, built on first use) and
# its tests, with the test libraries as the lock file pins them.
browser_phase() {
    scripts/web.sh
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test)
}
timed browser_phase

#!/usr/bin/env bash
# Builds the game and starts it; any arguments go to the executable (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target slidepuzzle
exec build/app/slidepuzzle "$@"

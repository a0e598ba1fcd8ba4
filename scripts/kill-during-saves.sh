#!/usr/bin/env bash
# scripts/kill-during-saves.sh [COUNT] [GAME]: starts the game COUNT times (default 100) on one data
# folder, autoplaying (it saves gd.json and progress.json after every win), kills it with SIGKILL at a
# random moment within its first second, and checks after each kill that gd.json is whole (JSON with
# its four members); at the end, that the next start has removed the temporary file a kill may have
# left. GAME defaults to build/app/slidepuzzle.
set -euo pipefail
count=${1:-100}
root=$(cd "$(dirname "$0")/.." && pwd)
game=${2:-$root/build/app/slidepuzzle}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

damaged=0
for ((i = 1; i <= count; i++)); do
    "$game" --headless --data-dir "$data" --autoplay --games 1000000 >/dev/null 2>&1 &
    pid=$!
    sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ -e "$data/gd.json" ] && ! python3 -c '
import json, sys
data = json.load(open(sys.argv[1]))
sys.exit(set(data) != {"rts", "Rank", "MusicEnable", "SoundEnable"})' "$data/gd.json"; then
        damaged=$((damaged + 1))
        echo "kill $i: gd.json damaged" >&2
    fi
done
# The next copy of the game to claim the folder clears what a killed save left.
"$game" --headless --data-dir "$data" --frames 10 >/dev/null 2>&1
find "$data" -type f ! -name gd.json ! -name progress.json -printf "%f\n" >&2
left=$(find "$data" -type f ! -name gd.json ! -name progress.json | wc -l)
won=$(python3 -c 'import json, sys; print(sum(s["won"] for s in json.load(open(sys.argv[1]))["stats"].values()))' \
    "$data/progress.json" 2>/dev/null || echo 0)
echo "$count kills, $won games won and saved between them: $damaged damaged, $left other files left"
[ "$damaged" -eq 0 ] && [ "$left" -eq 0 ]

#!/usr/bin/env bash
# scripts/fuzz.sh SECONDS [TARGET...]: builds the fuzz targets of fuzz/ (clang, libFuzzer with
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for SECONDS seconds, or only the
# targets named (bundle_archive, deal_code, history_file, input_script, progress_file, save_file,
# scene_data).
#
# Each target starts from its kept corpus (fuzz/corpus/<target>/) and, where the game has such
# files, from the game's own: scenes and form templates, built bundles. New inputs go to
# build-fuzz/corpus/<target>/; an input that breaks a reader is written to build-fuzz/crashes/ and
# the script ends non-zero. Once the reader is mended, keep that input in fuzz/corpus/<target>/: the
# normal test run replays it.
#
# Environment: FUZZ_BUILD_DIR (default build-fuzz), FUZZ_JOBS (build jobs, default 4).
set -euo pipefail

if [ $# -lt 1 ] || ! [[ $1 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(bundle_archive deal_code history_file input_script progress_file save_file scene_data)
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DSLIDEPUZZLE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz -j "${FUZZ_JOBS:-4}"

# The game's own files of a kind, as extra seed folders (only those that exist).
seeds_of() {
    case $1 in
    scene_data) echo "$root/content/scenes $root/content/bundles/toolsassets" ;;
    bundle_archive) echo "$build/data/StreamingAssets $root/build/data/StreamingAssets" ;;
    *) echo "" ;;
    esac
}

failed=0
printf '%-16s %8s %12s %8s %s\n' target seconds inputs corpus result
for target in "${targets[@]}"; do
    binary=$build/fuzz/${target}_fuzz
    if [ ! -x "$binary" ]; then
        echo "no fuzz target $target" >&2
        exit 2
    fi
    work=$build/corpus/$target
    crashes=$build/crashes/$target
    mkdir -p "$work" "$crashes"
    seeds=("$root/fuzz/corpus/$target")
    for folder in $(seeds_of "$target"); do
        if [ -d "$folder" ]; then
            seeds+=("$folder")
        fi
    done
    log=$build/fuzz-$target.log
    result=ok
    # A leak report of a reader counts as a fault too; libFuzzer stops at the first fault.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$work" "${seeds[@]}" >"$log" 2>&1; then
        result="FAULT (see $log and $crashes)"
        failed=1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    size=$(find "$work" -type f | wc -l)
    printf '%-16s %8s %12s %8s %s\n' "$target" "$seconds" "${runs:-?}" "$size" "$result"
done
exit $failed

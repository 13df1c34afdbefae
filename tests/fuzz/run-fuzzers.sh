#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every fuzz target of a build for a while, side by side, each from its seeds in
# tests/fuzz/corpus/<target>/. New inputs go to the build folder, never into the seeds. A crash,
# a leak, undefined behaviour, a hang or a memory blow-up fails the run; the input that did it is
# kept in <build>/fuzz-artifacts/<target>/.
#   run-fuzzers.sh BUILD_DIR SECONDS [JOBS]
set -uo pipefail

build_dir=$(realpath "$1")
seconds=$2
jobs=${3:-$(nproc)}
seeds_dir=$(realpath "$(dirname "$0")/corpus")
targets_dir="$build_dir/tests/fuzz"

# The first report ends the target; leaks are looked for after every input.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:handle_abort=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_target() {
    local target=$1
    local corpus="$build_dir/fuzz-corpus/$target"
    local artifacts="$build_dir/fuzz-artifacts/$target/"
    local log="$build_dir/fuzz-logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    if "$targets_dir/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$seeds_dir/$target" >"$log" 2>&1; then
        echo "$target: passed, $(grep -m1 -o 'stat::number_of_executed_units: [0-9]*' "$log" |
            grep -o '[0-9]*$') inputs in ${seconds}s"
    else
        echo "$target: FAILED, see $log"
        grep -m3 -E 'ERROR|runtime error|SUMMARY' "$log" | sed 's/^/    /'
        return 1
    fi
}
export -f run_target
export build_dir seconds seeds_dir targets_dir

mapfile -t targets < <(find "$targets_dir" -maxdepth 1 -type f -name '*Fuzzer' -executable \
    -printf '%f\n' | sort)
if [ ${#targets[@]} -eq 0 ]; then
    echo "no fuzz targets in $targets_dir" >&2
    exit 1
fi
for target in "${targets[@]}"; do
    if [ ! -d "$seeds_dir/$target" ]; then
        echo "$target has no seeds in $seeds_dir/$target" >&2
        exit 1
    fi
done

echo "Fuzzing ${#targets[@]} targets for ${seconds}s each, $jobs at a time"
results=$(printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}')
echo "$results"
failed=$(grep -c ': FAILED' <<<"$results")
echo "$(( ${#targets[@]} - failed )) passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `./run`, the README's first command, builds the window and what it reads beside itself, and
# nothing of the tests: on a fresh machine it must not wait for the whole suite to compile. Reads
# what make would do (./run passes --dry-run on to make) and asks ninja what those targets are
# built from and by which commands.
#
# Usage: check-run-command.sh SOURCE_DIR BUILD_DIR NINJA
set -euo pipefail

source_dir=$1
build_dir=$2
ninja=$3

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

commands=$("$source_dir/run" --dry-run --no-print-directory BUILD_DIR="$build_dir" JOBS=1)
build_lines=$(grep -E '^cmake --build ' <<<"$commands") || fail "./run builds nothing: $commands"
program=$(tail -n 1 <<<"$commands")

targets=()
while read -r line; do
    [[ $line == *" --target "* ]] || fail "./run builds every target: $line"
    read -r -a words <<<"${line#* --target }"
    targets+=("${words[@]}")
done <<<"$build_lines"
echo "./run builds: ${targets[*]}; starts: $program"

inputs=$("$ninja" -C "$build_dir" -t inputs "${targets[@]}" | tr -d "'" |
    sed -e "s|^$source_dir/||" -e "s|^$build_dir/||")
from_tests=$(grep -E '^tests/' <<<"$inputs" || true)
[ -z "$from_tests" ] || fail "./run builds parts of the tests: $(head -n 5 <<<"$from_tests")"
build_commands=$("$ninja" -C "$build_dir" -t commands "${targets[@]}")
grep -qF -- " -o ${program#"$build_dir"/} " <<<"$build_commands" ||
    fail "./run starts $program without building it"
[ -f "$(dirname "$program")/JapHugm.ini" ] || fail "no JapHugm.ini beside $program"
echo "./run builds $(wc -l <<<"$inputs") inputs, none of the tests"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every case of the serial, link and update suites, their pure ones included (or the suites
# named), under valgrind's memcheck, side by side, one process a case. Fails on any memcheck error or definite leak; a
# case that fails only its own checks under the slow-down is listed apart, since its time
# limits are the program's real ones.
#   valgrind-suites.sh BUILD_DIR [SUITE...]
set -uo pipefail

build_dir=$(realpath "$1")
shift
suites=("$@")
[ ${#suites[@]} -eq 0 ] && suites=(serial serial_pure link link_pure update update_pure)
jobs=${JOBS:-$(nproc)}
log_dir="$build_dir/valgrind-logs"
rm -rf "$log_dir"
mkdir -p "$log_dir"

# What ctest gives every case.
export QT_QPA_PLATFORM=offscreen KELVORAN_DEVICE_LIST=

# The exit code memcheck gives a process it found an error in.
memcheck_error=99

run_case() {
    local suite=$1 test_case=$2
    local log="$log_dir/$suite/${test_case//\//_}.log"
    mkdir -p "$log_dir/$suite"
    valgrind --tool=memcheck --error-exitcode="$memcheck_error" --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --num-callers=30 \
        --log-file="$log" "$build_dir/tests/tests_$suite" --gtest_filter="$test_case" \
        >"$log.out" 2>&1
    case $? in
        0) echo "ok $suite $test_case" ;;
        "$memcheck_error") echo "MEMCHECK $suite $test_case $log" ;;
        *) echo "TESTFAIL $suite $test_case $log.out" ;;
    esac
}
export -f run_case
export build_dir log_dir memcheck_error

list_cases() {
    "$build_dir/tests/tests_$1" --gtest_list_tests | awk -v suite="$1" '
        /^[^ ]/ { group = $1; next }
        { print suite, group $1 }'
}

cases=$(for suite in "${suites[@]}"; do list_cases "$suite"; done)
echo "memcheck over $(wc -l <<<"$cases") cases of ${suites[*]}, $jobs at a time"
results=$(xargs -P "$jobs" -L 1 bash -c 'run_case "$0" "$1"' <<<"$cases")

grep -v '^ok ' <<<"$results" | sort
passed=$(grep -c '^ok ' <<<"$results")
memcheck=$(grep -c '^MEMCHECK ' <<<"$results")
testfail=$(grep -c '^TESTFAIL ' <<<"$results")
echo "memcheck errors or definite leaks in $memcheck cases; $testfail cases failed their own checks under valgrind"
echo "$passed passed, $((memcheck + testfail)) failed"
[ "$memcheck" -eq 0 ]

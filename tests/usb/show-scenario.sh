#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One scenario's result from the guest: passes when its gtest report counts tests and no
# failure; otherwise shows its log, or the guest's console when it never ran.
#   show-scenario.sh JOB_DIR NAME
set -uo pipefail
job_dir=$1
name=$2
report="$job_dir/$name.xml"
log="$job_dir/$name.log"

grep -h '^\[ figure \]' "$log" 2>/dev/null
if [ -f "$report" ] && grep -q '<testsuites tests="[1-9]' "$report" &&
    grep -q '<testsuites [^>]*failures="0"' "$report" &&
    grep -q '<testsuites [^>]*errors="0"' "$report"; then
    grep -h '^\[       OK \]' "$log"
    exit 0
fi
if [ -f "$log" ]; then
    echo "--- $log"
    cat "$log"
fi
echo "--- the guest's console ($job_dir/console.log), last lines"
tail -n 60 "$job_dir/console.log" 2>/dev/null
exit 1

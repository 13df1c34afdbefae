#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the window against a simulated device and stops the device when the window closes.
# Usage: sim/demo.sh BUILD_DIR esc|zoke|orniii
set -eu

build_dir=${1:-build}
family=${2:-esc}
work_dir=$(mktemp -d)
list_file="$work_dir/devices.txt"
# Tenths of a second to wait for the device's entry.
entry_wait=50

"$build_dir/sim/kelvoran-devsim" --family "$family" --list "$list_file" &
sim_pid=$!
stop_device() {
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
    rm -rf "$work_dir"
}
trap stop_device EXIT
trap 'exit 130' INT TERM

tries=0
while [ ! -s "$list_file" ] && [ "$tries" -lt "$entry_wait" ]; do
    sleep 0.1
    tries=$((tries + 1))
done

case "$family" in
    esc) pattern='*.kyc' ;;
    *) pattern='*.upd' ;;
esac
echo "Select the $family device in the window. Update files to try:"
find res/samples tests/fixtures -name "$pattern" 2>/dev/null | sort | sed 's/^/  /'

KELVORAN_DEVICE_LIST="$list_file" "$build_dir/src/gui/kelvoran-update-tool"

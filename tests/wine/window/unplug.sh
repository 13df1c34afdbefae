#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The ESC device unplugged in the middle of a transfer: the run ends with its message in a box
# captioned with the program's name that has only an OK button; the progress keeps the last
# percentage, the lamps turn red, and the device plugged in again is found again.
#   unplug.sh WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE
# shellcheck source=tests/wine/window/rig.sh
source "$(dirname "$0")/rig.sh"
rig_init "$1" "$2" "$3"

file=demo-esc.kyc
mkdir "$RIG_WORK/files"
cp "$RIG_SOURCE_DIR/res/samples/$file" "$RIG_WORK/files/$file"
message="Update Error: Data transfer error!"

rig_device first esc --unplug-at-frame 10
rig_start_tool
rig_wait_main_window "$RIG_EN_CAPTION"
rig_click "$RIG_MAIN" "$RIG_ESC"
rig_wait_lamps "green green"

rig_click "$RIG_MAIN" "$RIG_UPDATE"
rig_wait_for "the Open dialog" rig_shown Open
rig_open_file "$(rig_windows_path "$RIG_WORK/files/$file")"

box_shown() {
    rig_probe
    box=$(awk -F'\t' -v main="$RIG_MAIN" \
        '$1 == "window" && $3 == main && $7 == "kelvoran-update-tool" { print $2; exit }' \
        "$RIG_WORK/probe.txt")
    [ -n "$box" ]
}
rig_wait_for "a message box captioned kelvoran-update-tool" box_shown
box_text=$(rig_text_of "$box" 65535)
[ "$box_text" = "$message" ] || rig_fail "the box says \"$box_text\", not \"$message\""
buttons=$(awk -F'\t' -v box="$box" '$1 == "control" && $3 == box && $5 == "Button" { print $9 }' \
    "$RIG_WORK/probe.txt")
[ "$buttons" = OK ] || rig_fail "the box has the buttons \"$buttons\", not OK alone"
progress=$(rig_text "$RIG_PROGRESS")
[[ $progress =~ ^"$RIG_EN_TRANSFERRING "[0-9]+%$ ]] ||
    rig_fail "the progress field reads \"$progress\" behind the box"
rig_log "the box says \"$box_text\"; progress $progress"

rig_xdotool windowactivate --sync "$(rig_x_window kelvoran-update-tool)"
rig_xdotool key Return
rig_wait_for "the box to close" rig_gone kelvoran-update-tool
rig_expect_text "$RIG_PROGRESS" "$progress"
rig_wait_lamps "red red"
rig_wait_text "$RIG_STATUS" "$RIG_EN_NO_ADAPTER"
rig_log "after the box: progress still $progress, lamps $RIG_LAMPS"

rig_device second esc
rig_wait_lamps "green green"
rig_wait_text "$RIG_STATUS" "$RIG_EN_READY"
rig_log "plugged in again: lamps $RIG_LAMPS"

# Ten frames went out whole before the device left at the eleventh.
rig_unplug first
rig_unplug second
received=$(rig_received first)
frames=$(tr -d '\r' <"$RIG_WORK/files/$file" | head -n 10 |
    sed 's/^://; s/../ &/g; s/^/ 3A/' | tr -d '\n')
[[ $received == *" 39 31$frames 3A "* ]] ||
    rig_fail "the first device did not receive the handshake and ten frames:${received:0:300}..."

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window at its start, in English or in Japanese (the machine-wide language setting): its
# title, every text, the logo, no family chosen, both lamps red, no version and no progress; the
# picture windows-start-en.png or windows-start-ja.png.
#   starts.sh WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE en|ja
# shellcheck source=tests/wine/window/rig.sh
source "$(dirname "$0")/rig.sh"
rig_init "$1" "$2" "$3"
language=$4

# A text of the [Lab] section of the Japanese text file the program ships.
japanese() {
    awk -v key="$1" '
        /^\[/ { in_lab = ($0 == "[Lab]") }
        in_lab && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
    ' "$RIG_SOURCE_DIR/res/JapHugm.ini"
}

declare -A texts
if [ "$language" = ja ]; then
    rig_language Japanese
    for key in DLG_CAPTION ESCVER ConnState DeviceLink Update USBState DeviceState \
        USBESCNOCONN DEVICE_SELECT; do
        texts[$key]=$(japanese "$key")
        [ -n "${texts[$key]}" ] || rig_fail "no $key in JapHugm.ini"
    done
else
    texts=([DLG_CAPTION]="Kelvoran Update Tool" [ESCVER]="Device S/W Version"
        [ConnState]="Connection Status" [DeviceLink]="Device link" [Update]="Update"
        [USBState]="USB Adapter State" [DeviceState]="Device State"
        [USBESCNOCONN]="$RIG_EN_NO_ADAPTER" [DEVICE_SELECT]="Device Selection")
fi
title="${texts[DLG_CAPTION]}$RIG_CAPTION_SUFFIX"

rig_start_tool
rig_wait_main_window "$title"
rig_wait_text "$RIG_STATUS" "${texts[USBESCNOCONN]}"
rig_log "the window is up: $title"

# The title bar the window manager draws shows the same title.
x_window_titled() {
    [ -n "$(rig_x_window "$1")" ]
}
rig_wait_for "the X window titled \"$title\"" x_window_titled "$title"

for control in "1014 ESCVER" "1008 ConnState" "1009 USBState" "1010 DeviceState" \
    "1007 Update" "1011 DeviceLink" "1013 DEVICE_SELECT"; do
    read -r id key <<<"$control"
    rig_expect_text "$id" "${texts[$key]}"
done
rig_expect_text "$RIG_ESC" "ESC"
rig_expect_text "$RIG_ZOKE" "Zo-Ke / S.BUS"
rig_expect_text "$RIG_ORNIII" "ORNIII"
for id in "$RIG_ESC" "$RIG_ZOKE" "$RIG_ORNIII"; do
    [ "$(rig_checked "$RIG_MAIN" "$id")" = 0 ] || rig_fail "radio button $id is checked at start"
done
rig_expect_text 1001 "#130"
rig_expect_text "$RIG_VERSION" ""
rig_expect_text "$RIG_PROGRESS" ""
[ "$(rig_enabled "$RIG_MAIN" "$RIG_UPDATE")" = 1 ] || rig_fail "the Update button is disabled"
rig_wait_lamps "red red"
rig_log "texts, buttons and lamps as at a start; lamps $RIG_LAMPS"

# What is painted, read off the screen: the status line's words (in Japanese, glyphs and not
# the boxes of a face without them).
if [ "$language" = en ]; then
    rig_expect_painted "$RIG_STATUS" "Connect your USB adapter to PC"
else
    rig_expect_painted "$RIG_STATUS" "アップデートするデバイスを選択" jpn
fi

rig_shot_window "start-$language" "$title"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The About box from the window's system menu: on a Wine desktop, where the system menu is
# Wine's own (openbox takes Alt+Space for its menu of the desktop's X window), a click on the
# caption's icon opens the menu, its last item is the About item, the box shows its texts and
# its button closes it; the picture windows-about.png.
#   about.sh WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE
# shellcheck source=tests/wine/window/rig.sh
source "$(dirname "$0")/rig.sh"
rig_init "$1" "$2" "$3"

about_title="关于 Kelvoran Update Tool"
about_text="Kelvoran Update Tool，版本 1.0"
desktop=kelvoran

rig_start_tool_on_desktop "$desktop"
desktop_x_window() {
    [ -n "$(rig_x_window "$desktop - Wine desktop")" ]
}
rig_wait_for "the Wine desktop's X window" desktop_x_window
geometry=$(xwininfo -id "$(rig_x_window "$desktop - Wine desktop")")
RIG_DESKTOP_X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
RIG_DESKTOP_Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
rig_wait_main_window "$RIG_EN_CAPTION"
rig_wait_text "$RIG_STATUS" "$RIG_EN_NO_ADAPTER"

# rig_window_rect TITLE: "LEFT TOP RIGHT BOTTOM" of a top-level window, on the X screen.
window_rect() {
    local left top right bottom
    read -r left top right bottom <<<"$(awk -F'\t' -v title="$1" \
        '$1 == "window" && $7 == title { print $6; exit }' "$RIG_WORK/probe.txt")"
    echo "$((left + RIG_DESKTOP_X)) $((top + RIG_DESKTOP_Y))" \
        "$((right + RIG_DESKTOP_X)) $((bottom + RIG_DESKTOP_Y))"
}

menu_shown() {
    rig_probe
    awk -F'\t' '$1 == "window" && $5 == "#32768" { found = 1 } END { exit !found }' \
        "$RIG_WORK/probe.txt"
}
read -r left top _ _ <<<"$(window_rect "$RIG_EN_CAPTION")"
# The icon at the left end of the caption, inside the dialog frame.
rig_xdotool mousemove "$((left + 12))" "$((top + 12))"
rig_xdotool click 1
rig_wait_for "the system menu" menu_shown
rig_screen "$RIG_WORK/system-menu.png"
rig_log "the system menu is open"

# From no item, Up takes the last one: the About item the window appended.
rig_xdotool key Up
rig_xdotool key Return
rig_wait_for "the About box" rig_shown "$about_title"
about=$(rig_window_titled "$about_title")
owner=$(awk -F'\t' -v about="$about" '$1 == "window" && $2 == about { print $3 }' \
    "$RIG_WORK/probe.txt")
[ "$owner" = "$RIG_MAIN" ] || rig_fail "the About box is owned by $owner, not the main window"
# The program's icon 128, the text and the button, in the template's order.
texts=$(awk -F'\t' -v about="$about" '$1 == "control" && $3 == about { print $9 }' \
    "$RIG_WORK/probe.txt")
[ "$texts" = "#128"$'\n'"$about_text"$'\n'"确定" ] || rig_fail "the About box shows \"$texts\""
rig_log "the About box: $texts"

# Both windows in the picture, with a margin of the desktop around them.
read -r main_left main_top main_right main_bottom <<<"$(window_rect "$RIG_EN_CAPTION")"
read -r box_left box_top box_right box_bottom <<<"$(window_rect "$about_title")"
margin=8
x=$(((main_left < box_left ? main_left : box_left) - margin))
y=$(((main_top < box_top ? main_top : box_top) - margin))
right=$(((main_right > box_right ? main_right : box_right) + margin))
bottom=$(((main_bottom > box_bottom ? main_bottom : box_bottom) + margin))
x=$((x < RIG_DESKTOP_X ? RIG_DESKTOP_X : x))
y=$((y < RIG_DESKTOP_Y ? RIG_DESKTOP_Y : y))
rig_shot about "$x" "$y" "$((right - x))" "$((bottom - y))"

rig_click "$about" 1
rig_wait_for "the About box to close" rig_gone "$about_title"
rig_shown "$RIG_EN_CAPTION" || rig_fail "the main window went with the About box"
rig_log "the About box closed; the window stays"

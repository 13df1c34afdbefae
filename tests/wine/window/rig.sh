# SPDX-License-Identifier: GPL-3.0-or-later
# The rig of the window cases, sourced by each: the Windows window under Wine on an X server of
# its own with openbox, simulated devices given COM names, and what a person sees and does.
#
#   source rig.sh; rig_init WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE
#
# Everything lives in one folder under $TMPDIR that the end removes; every process the rig starts
# is ended by its own id. Each wait is bounded and ends as soon as what it waits for is there.
# RIG_WAIT_SECONDS bounds the waits (60); RIG_FAIL_SHOT=FILE keeps the screen as a failure saw it.

set -euo pipefail
export LC_ALL=C.UTF-8

# Seconds a wait for something on the screen lasts at most: long, as a loaded machine is slow,
# and ended early as soon as the thing appears.
RIG_WAIT_SECONDS=${RIG_WAIT_SECONDS:-60}
# The caption's version suffix the window appends to its title text.
RIG_CAPTION_SUFFIX=" V1.0.9"
# The texts the window shows in English.
RIG_EN_CAPTION="Kelvoran Update Tool$RIG_CAPTION_SUFFIX"
RIG_EN_NO_ADAPTER="Connect your USB adapter to PC, and select update device.Red signal changes to Green."
RIG_EN_NO_DEVICE="Connect your Device to USB adaptor, Red signal change to Green."
RIG_EN_READY="The software update is ready. Press the Update button.."
RIG_EN_TRANSFERRING="Transferring.."
RIG_EN_ESC_DONE="Update completed. Remove the device from the USB adapter and enjoy the latest features and feel."
RIG_EN_ZOK_DONE="Update completed. Remove the device from the USB adapter."
# The controls of the main window by their ids.
RIG_PROGRESS=1000
RIG_ESC=1002
RIG_ZOKE=1003
RIG_USB_LAMP=1004
RIG_DEVICE_LAMP=1005
RIG_VERSION=1006
RIG_UPDATE=1007
RIG_STATUS=1012
RIG_ORNIII=1015

rig_fail() {
    if [ -n "${RIG_FAIL_SHOT:-}" ] && [ -n "${DISPLAY:-}" ]; then
        import -display "$DISPLAY" -window root "$RIG_FAIL_SHOT" 2>/dev/null || true
    fi
    echo "FAIL: $*" >&2
    if [ -n "${RIG_WORK:-}" ] && [ -s "$RIG_WORK/probe.txt" ]; then
        echo "--- the windows at the last look:" >&2
        cat "$RIG_WORK/probe.txt" >&2
    fi
    if [ -n "${RIG_LIST:-}" ] && [ -f "$RIG_LIST" ]; then
        echo "--- the window's device list:" >&2
        cat "$RIG_LIST" >&2
        ls -l "$WINEPREFIX/dosdevices" | grep -i com >&2 || true
    fi
    exit 1
}

rig_log() {
    echo "[$(date +%T.%N | cut -c1-12)] $*"
}

# rig_init WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE
rig_init() {
    RIG_WINDOWS_BUILD=$1
    RIG_LINUX_BUILD=$2
    local template=$3
    RIG_TOOL=$RIG_WINDOWS_BUILD/src/wingui/kelvoran-update-tool.exe
    RIG_PROBE=$RIG_WINDOWS_BUILD/tests/windows/window/kelvoran-window-probe.exe
    RIG_DEVSIM=$RIG_LINUX_BUILD/sim/kelvoran-devsim
    RIG_SOURCE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
    local program
    for program in "$RIG_TOOL" "$RIG_PROBE" "$RIG_DEVSIM"; do
        [ -x "$program" ] || [ -f "$program" ] || rig_fail "$program is not built"
    done
    [ -f "$template/.template-made" ] || rig_fail "no Wine prefix template in $template"
    RIG_WINE=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
    RIG_WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)

    RIG_WORK=$(mktemp -d "${TMPDIR:-/tmp}/window.XXXXXX")
    RIG_PIDS=()
    trap rig_end EXIT
    trap 'exit 130' INT TERM
    # Debian's Wine keeps its server's socket folder in TMPDIR and leaves it there.
    export TMPDIR=$RIG_WORK/tmp
    mkdir "$TMPDIR"

    export WINEPREFIX=$RIG_WORK/prefix
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    rig_copy_prefix "$template" "$WINEPREFIX"
    RIG_LIST=$RIG_WORK/devices.txt
    rig_start_display
    "$RIG_WINESERVER" -p >/dev/null 2>&1
    RIG_WINESERVER_UP=1
}

# The template's system files are shared as hard links (Wine only reads them); the registry,
# which the Wine server rewrites, is each case's own copy.
rig_copy_prefix() {
    local template=$1 prefix=$2
    cp -a -l "$template" "$prefix"
    local hive
    for hive in system.reg user.reg userdef.reg; do
        rm -f "$prefix/$hive"
        cp "$template/$hive" "$prefix/$hive"
    done
}

# An X server on a display number of its own, and openbox on it.
rig_start_display() {
    local display_file=$RIG_WORK/display
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" \
        >"$RIG_WORK/xvfb.log" 2>&1 &
    RIG_XVFB_PID=$!
    rig_wait_for "the X server's display number" test -s "$display_file"
    export DISPLAY=":$(cat "$display_file")"
    openbox --sm-disable >"$RIG_WORK/openbox.log" 2>&1 &
    RIG_OPENBOX_PID=$!
    rig_wait_for "openbox" rig_window_manager_up
}

rig_window_manager_up() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

rig_end() {
    local status=$?
    set +e
    if [ "${RIG_WINESERVER_UP:-0}" = 1 ]; then
        "$RIG_WINESERVER" -k >/dev/null 2>&1
        "$RIG_WINESERVER" -w >/dev/null 2>&1
    fi
    local pid
    for pid in "${RIG_PIDS[@]}" ${RIG_OPENBOX_PID:-} ${RIG_XVFB_PID:-}; do
        kill -TERM "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    if [ "$status" -ne 0 ] && [ -d "${RIG_WORK:-}" ]; then
        local log
        for log in "$RIG_WORK"/*.log "$RIG_WORK"/*.out; do
            [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
        done
    fi
    [ -n "${RIG_WORK:-}" ] && rm -rf "$RIG_WORK"
    exit "$status"
}

# rig_wait_for WHAT COMMAND...: runs COMMAND until it succeeds, for at most RIG_WAIT_SECONDS.
rig_wait_for() {
    local what=$1
    shift
    local deadline=$((SECONDS + RIG_WAIT_SECONDS))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || rig_fail "waited ${RIG_WAIT_SECONDS} s for $what"
        sleep 0.05
    done
}

# rig_language VALUE: the machine-wide setting the window reads at its start.
rig_language() {
    "$RIG_WINE" reg add 'HKLM\Software\Kelvoran\Kelvoran Update Tool' /v Language /t REG_SZ \
        /d "$1" /f >/dev/null 2>&1 || rig_fail "the language setting could not be written"
}

# rig_start_tool: the window, managed by openbox like any other.
rig_start_tool() {
    rig_run_tool "$RIG_WINE" "$RIG_TOOL"
}

# rig_start_tool_on_desktop NAME: the window on a Wine desktop of its own, where its system
# menu is Wine's and not the window manager's.
rig_start_tool_on_desktop() {
    RIG_DESKTOP=$1
    rig_run_tool "$RIG_WINE" explorer "/desktop=$RIG_DESKTOP,800x600" "$RIG_TOOL"
}

rig_run_tool() {
    KELVORAN_DEVICE_LIST=$(rig_windows_path "$RIG_LIST") "$@" >"$RIG_WORK/tool.log" 2>&1 &
    RIG_PIDS+=("$!")
}

# A path of this machine as the Windows program names it (Wine's drive Z: is the root).
rig_windows_path() {
    printf 'Z:%s' "${1//\//\\}"
}

# rig_probe: what the windows show now, into $RIG_WORK/probe.txt.
rig_probe() {
    local args=()
    [ -z "${RIG_DESKTOP:-}" ] || args=(--desktop "$RIG_DESKTOP")
    "$RIG_WINE" "$RIG_PROBE" "${args[@]}" >"$RIG_WORK/probe.new" 2>>"$RIG_WORK/probe.log" ||
        true
    mv -f "$RIG_WORK/probe.new" "$RIG_WORK/probe.txt"
}

# The handle of the top-level window with this title in the last look, if any.
rig_window_titled() {
    awk -F'\t' -v title="$1" '$1 == "window" && $7 == title { print $2; exit }' \
        "$RIG_WORK/probe.txt"
}

# rig_wait_main_window TITLE: until the main window shows with this title; keeps its handle.
rig_wait_main_window() {
    RIG_MAIN_TITLE=$1
    rig_wait_for "the window titled \"$1\"" rig_main_window_shown
}

rig_main_window_shown() {
    rig_probe
    RIG_MAIN=$(rig_window_titled "$RIG_MAIN_TITLE")
    [ -n "$RIG_MAIN" ]
}

# rig_field PARENT ID COLUMN: one column of a control in the last look (4 class, 5 rectangle,
# 6 enabled, 7 checked, 8 text).
rig_field() {
    awk -F'\t' -v parent="$1" -v id="$2" -v column="$3" \
        '$1 == "control" && $3 == parent && $4 == id { print $(column + 1); exit }' \
        "$RIG_WORK/probe.txt"
}

# A control's text (escaped as the probe writes it), and whether it is enabled or checked (1 or
# 0), in the last look.
rig_text_of() {
    rig_field "$1" "$2" 8
}
rig_enabled() {
    rig_field "$1" "$2" 6
}
rig_checked() {
    rig_field "$1" "$2" 7
}

# The text of a control of the main window in the last look.
rig_text() {
    rig_text_of "$RIG_MAIN" "$1"
}

# rig_wait_text ID TEXT: until the control of the main window shows TEXT.
rig_wait_text() {
    rig_wait_for "control $1 to read \"$2\"" rig_text_is "$1" "$2"
}

rig_text_is() {
    rig_probe
    [ "$(rig_text "$1")" = "$2" ]
}

# rig_expect_text ID TEXT: the control shows TEXT in the last look.
rig_expect_text() {
    local shown
    shown=$(rig_text "$1")
    [ "$shown" = "$2" ] || rig_fail "control $1 reads \"$shown\", not \"$2\""
}

# rig_centre PARENT ID: the centre of a control's rectangle in the last look, on the X screen,
# into RIG_X and RIG_Y; fails when the look has no such control.
rig_centre() {
    local rect left top right bottom
    rect=$(rig_field "$1" "$2" 5)
    [ -n "$rect" ] || return 1
    read -r left top right bottom <<<"$rect"
    RIG_X=$(((left + right) / 2 + RIG_DESKTOP_X))
    RIG_Y=$(((top + bottom) / 2 + RIG_DESKTOP_Y))
}
RIG_DESKTOP_X=0
RIG_DESKTOP_Y=0

# rig_click PARENT ID: a left click in the middle of a control, as a person clicks it.
rig_click() {
    rig_centre "$1" "$2" || rig_fail "no control $2 in window $1 to click"
    rig_xdotool mousemove "$RIG_X" "$RIG_Y"
    rig_xdotool click 1
}

# xdotool; after a failed call the keys and buttons it may hold are let go, so that the next
# input is not taken as a chord.
rig_xdotool() {
    if ! xdotool "$@"; then
        xdotool keyup Alt_L Alt_R Control_L Control_R Shift_L Shift_R space Return 2>/dev/null
        xdotool mouseup 1 2>/dev/null
        rig_fail "xdotool $* failed"
    fi
}

# rig_screen FILE: the whole X screen as a picture.
rig_screen() {
    import -display "$DISPLAY" -window root "$1"
}

# rig_colour FILE X Y: a pixel's colour as "R,G,B".
rig_colour() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.g+0.5)],%[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}

# The colour names of the two lamps in the picture FILE of the last look, "red red" and so on,
# into RIG_LAMPS; fails when the look has no lamps.
rig_lamps_in() {
    local picture=$1 names=() id colour
    for id in "$RIG_USB_LAMP" "$RIG_DEVICE_LAMP"; do
        rig_centre "$RIG_MAIN" "$id" || return 1
        colour=$(rig_colour "$picture" "$RIG_X" "$RIG_Y")
        case "$colour" in
            255,0,0) names+=(red) ;;
            0,255,0) names+=(green) ;;
            *) names+=("rgb($colour)") ;;
        esac
    done
    RIG_LAMPS="${names[*]}"
}

# rig_wait_lamps "red red": until the lamps on the screen show these colours.
rig_wait_lamps() {
    rig_wait_for "the lamps to show $1" rig_lamps_are "$1"
}

rig_lamps_are() {
    rig_probe
    rig_screen "$RIG_WORK/screen.png"
    rig_lamps_in "$RIG_WORK/screen.png" && [ "$RIG_LAMPS" = "$1" ]
}

# rig_x_window TITLE: the X window of a managed Wine window by its exact title.
rig_x_window() {
    xdotool search --name "^$(rig_regex_quoted "$1")\$" 2>/dev/null | head -n 1
}

rig_regex_quoted() {
    sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1"
}

# rig_frame XWINDOW: "X Y WIDTH HEIGHT" of the window with openbox's frame around it.
rig_frame() {
    local geometry extents left right top bottom
    geometry=$(xwininfo -id "$1")
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    read -r left right top bottom <<<"${extents:-0 0 0 0}"
    local x y width height
    x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
    y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
    width=$(awk '/Width:/ { print $2 }' <<<"$geometry")
    height=$(awk '/Height:/ { print $2 }' <<<"$geometry")
    echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

# rig_shot NAME X Y WIDTH HEIGHT: a part of the screen kept as docs/images/windows-NAME.png when
# the screenshots are being taken (KELVORAN_WINDOWS_SCREENSHOT_DIR), else in the rig's folder.
rig_shot() {
    local name=$1 x=$2 y=$3 width=$4 height=$5
    local dir=${KELVORAN_WINDOWS_SCREENSHOT_DIR:-$RIG_WORK}
    rig_screen "$RIG_WORK/shot.png"
    convert "$RIG_WORK/shot.png" -crop "${width}x${height}+${x}+${y}" +repage -strip \
        "$dir/windows-$name.png"
    rig_log "screenshot windows-$name.png (${width}x${height})"
}

# rig_shot_window NAME TITLE: the managed window with this title, in its frame.
rig_shot_window() {
    local xid
    xid=$(rig_x_window "$2")
    [ -n "$xid" ] || rig_fail "no X window titled \"$2\""
    # shellcheck disable=SC2046
    rig_shot "$1" $(rig_frame "$xid")
}

# Simulated devices. Each kelvoran-devsim keeps its entry in a list of its own, naming its
# pseudo-terminal; the follower gives each terminal a COM name in the prefix (dosdevices/comN,
# numbered from 3 in the order they appear) and keeps the window's list the same with
# "(COMn)" in the friendly names, as Windows names the ports.

# rig_device NAME FAMILY [OPTION...]: a device plugged in, listed once the window can see it.
rig_device() {
    local name=$1 family=$2
    shift 2
    [ -n "${RIG_FOLLOWER_PID:-}" ] || rig_start_follower
    "$RIG_DEVSIM" --family "$family" --list "$RIG_WORK/sim-$name.list" \
        --trace "$RIG_WORK/trace-$name.txt" "$@" >"$RIG_WORK/devsim-$name.out" 2>&1 &
    local pid=$!
    RIG_PIDS+=("$pid")
    printf -v "RIG_DEVICE_PID_$name" '%s' "$pid"
    rig_wait_for "the $family device $name in the window's list" \
        grep -q "KSIM$pid#" "$RIG_LIST"
}

# rig_unplug NAME: the device leaves; its trace of bytes is written as it ends.
rig_unplug() {
    local variable="RIG_DEVICE_PID_$1"
    local pid=${!variable}
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# rig_received NAME: every byte the device received once it has ended, in capital hexadecimal,
# each with a blank before it and after the last (so that a search matches whole bytes).
rig_received() {
    [ -f "$RIG_WORK/trace-$1.txt" ] || rig_fail "device $1 left no trace"
    awk '$2 == ">" { printf " %s", toupper(length($3) == 1 ? "0" $3 : $3) } END { printf " " }' \
        "$RIG_WORK/trace-$1.txt"
}

# rig_count TEXT PART: how often PART stands in TEXT.
rig_count() {
    local text=$1 part=$2 count=0
    while [[ $text == *"$part"* ]]; do
        text=${text#*"$part"}
        count=$((count + 1))
    done
    echo "$count"
}

# The COM port the window's list names for a device, as "COMn".
rig_port_of() {
    local variable="RIG_DEVICE_PID_$1"
    grep "KSIM${!variable}#" "$RIG_LIST" | sed -n 's/.*(\(COM[0-9]*\)).*/\1/p' | head -n 1
}

rig_start_follower() {
    : >"$RIG_LIST"
    rig_follow &
    RIG_FOLLOWER_PID=$!
    RIG_PIDS+=("$RIG_FOLLOWER_PID")
}

rig_follow() {
    trap - EXIT
    trap 'exit 0' TERM
    local -A port_of=()
    local next=3 last="" current line terminal out
    while :; do
        current=$(cat "$RIG_WORK"/sim-*.list 2>/dev/null || true)
        if [ "$current" != "$last" ]; then
            out=""
            while IFS= read -r line; do
                [[ $line =~ \(COM:(/dev/pts/[0-9]+)\) ]] || continue
                terminal=${BASH_REMATCH[1]}
                if [ -z "${port_of[$terminal]:-}" ]; then
                    port_of[$terminal]=$next
                    ln -sfn "$terminal" "$WINEPREFIX/dosdevices/com$next"
                    next=$((next + 1))
                fi
                out+="${line/"(COM:$terminal)"/"(COM${port_of[$terminal]})"}"$'\n'
            done <<<"$current"
            printf '%s' "$out" >"$RIG_LIST.new"
            mv -f "$RIG_LIST.new" "$RIG_LIST"
            last=$current
        fi
        sleep 0.02
    done
}

# rig_expect_painted ID WORDS [eng|jpn]: the words are painted inside the control, as OCR reads
# the screen (blanks left out of the comparison in Japanese, where OCR puts some in).
rig_expect_painted() {
    local language=${3:-eng} rect left top right bottom
    rect=$(rig_field "$RIG_MAIN" "$1" 5)
    [ -n "$rect" ] || rig_fail "no control $1 to read"
    read -r left top right bottom <<<"$rect"
    rig_screen "$RIG_WORK/ocr-screen.png"
    convert "$RIG_WORK/ocr-screen.png" \
        -crop "$((right - left))x$((bottom - top))+$((left + RIG_DESKTOP_X))+$((top + RIG_DESKTOP_Y))" \
        +repage -colorspace Gray -resize 400% "$RIG_WORK/ocr.png"
    local read_text words=$2
    read_text=$(tesseract "$RIG_WORK/ocr.png" - -l "$language" 2>/dev/null | tr -s ' \n' '  ')
    if [ "$language" = jpn ]; then
        read_text=${read_text// /}
        words=${words// /}
    fi
    [[ $read_text == *"$words"* ]] || rig_fail "control $1 should show \"$2\"; OCR read \"$read_text\""
    rig_log "painted in control $1: $read_text"
}

# rig_shown TITLE / rig_gone TITLE: a look, and whether a window with this title is in it.
rig_shown() {
    rig_probe
    [ -n "$(rig_window_titled "$1")" ]
}

rig_gone() {
    ! rig_shown "$1"
}

# rig_open_file PATH: in the Open dialog that is up, the file's name typed into its name box and
# Enter, as a person does; the name is read back before Enter, and typed again when keys went
# astray. Ends once the dialog is gone.
rig_open_file() {
    local name=$1 try
    rig_xdotool windowactivate --sync "$(rig_x_window Open)"
    for try in 1 2 3; do
        rig_probe
        rig_name_box_centre || rig_fail "the Open dialog has no name box"
        rig_xdotool mousemove "$RIG_X" "$RIG_Y"
        rig_xdotool click 1
        rig_xdotool key ctrl+a
        rig_xdotool type --delay 15 "$name"
        RIG_NAME_TYPED=$(rig_escaped "$name")
        if rig_wait_briefly rig_name_box_holds_name; then
            rig_xdotool key Return
            rig_wait_for "the Open dialog to close" rig_gone Open
            return
        fi
        rig_log "the name box reads \"$(rig_name_box_text)\" after typing; typing again ($try)"
    done
    rig_fail "the Open dialog's name box never held \"$name\""
}

# The file name box of the Open dialog (an edit box 1148 inside its combo box) in the last look.
rig_name_box_text() {
    awk -F'\t' '$1 == "control" && $4 == 1148 && $5 == "Edit" { print $9; exit }' \
        "$RIG_WORK/probe.txt"
}

rig_name_box_centre() {
    local rect left top right bottom
    rect=$(awk -F'\t' '$1 == "control" && $4 == 1148 && $5 == "Edit" { print $6; exit }' \
        "$RIG_WORK/probe.txt")
    [ -n "$rect" ] || return 1
    read -r left top right bottom <<<"$rect"
    RIG_X=$(((left + right) / 2 + RIG_DESKTOP_X))
    RIG_Y=$(((top + bottom) / 2 + RIG_DESKTOP_Y))
}

rig_name_box_holds_name() {
    rig_probe
    [ "$(rig_name_box_text)" = "$RIG_NAME_TYPED" ]
}

# A text as the probe writes it, backslashes doubled.
rig_escaped() {
    printf '%s' "${1//\\/\\\\}"
}

# rig_wait_briefly COMMAND...: as rig_wait_for, for a few seconds and without failing.
rig_wait_briefly() {
    local deadline=$((SECONDS + 5))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

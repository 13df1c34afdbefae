#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An update as a person makes it: the family's button, Update, the file typed into the real
# Open dialog (its filter the family's), Enter; the progress, the success text and the new
# version; for ESC a second update right after, started with Enter, and the pictures
# windows-transfer.png and windows-success.png. Every byte the device received from the
# handshake on is the file's.
#   updates.sh WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE esc|zoke|orniii
# shellcheck source=tests/wine/window/rig.sh
source "$(dirname "$0")/rig.sh"
rig_init "$1" "$2" "$3"
family=$4

samples=$RIG_SOURCE_DIR/res/samples
updated=01.02.0A.06
case "$family" in
    # Each frame waits a little for its acknowledgement, so that the transfer is on the screen
    # for a while; well inside the program's 2000 ms.
    esc) button=$RIG_ESC file=demo-esc.kyc filter="Config Files (*.kyc)" runs=2
        done_text=$RIG_EN_ESC_DONE device_options=(--ack-delay 250) ;;
    zoke) button=$RIG_ZOKE file=demo-zoke.upd filter="Config Files (*.upd)" runs=1
        done_text=$RIG_EN_ZOK_DONE device_options=() ;;
    orniii) button=$RIG_ORNIII file=orniii-sample.upd filter="Config Files (*.upd)" runs=1
        done_text=$RIG_EN_READY device_options=() ;;
    *) rig_fail "no family $family" ;;
esac
mkdir "$RIG_WORK/files"
cp "$samples/$file" "$RIG_WORK/files/$file"
windows_file=$(rig_windows_path "$RIG_WORK/files/$file")

# The frames the file makes, as the device receives them after the handshake 0x39 0x31: an ESC
# line is 0x3A and its digit pairs, a Zo-Ke or ORNIII record goes as it stands.
if [ "$family" = esc ]; then
    frames=$(tr -d '\r' <"$samples/$file" | sed 's/^://; s/../ &/g; s/^/ 3A/')
else
    frames=$(od -An -v -tx1 "$samples/$file" | tr 'a-f' 'A-F')
fi
read -r -d '' -a bytes <<<"$frames" || true
expected=" 39 31 ${bytes[*]} "

rig_device device "$family" --updated-version "$updated" "${device_options[@]}"
rig_start_tool
rig_wait_main_window "$RIG_EN_CAPTION"
rig_click "$RIG_MAIN" "$button"
rig_wait_lamps "green green"
rig_wait_text "$RIG_STATUS" "$RIG_EN_READY"
first_port=$(rig_port_of device)
rig_log "linked to the $family device on $first_port"

# choose_file click|enter: Update clicked, or Enter pressed in the window (the default button),
# then the file's name typed into the Open dialog and Enter.
choose_file() {
    if [ "$1" = click ]; then
        rig_click "$RIG_MAIN" "$RIG_UPDATE"
    else
        rig_xdotool windowactivate --sync "$(rig_x_window "$RIG_EN_CAPTION")"
        rig_xdotool key Return
    fi
    rig_log "Update by $1"
    rig_wait_for "the Open dialog" open_dialog_shown
    rig_log "the Open dialog is up"
    local type_text
    type_text=$(rig_text_of "$open_dialog" 1136)
    [ "$type_text" = "$filter" ] || rig_fail "the Open dialog offers \"$type_text\", not \"$filter\""
    [ "$(rig_enabled "$RIG_MAIN" "$RIG_UPDATE")" = 0 ] ||
        rig_fail "the Update button is enabled during its run"
    rig_open_file "$windows_file"
    rig_log "chose $windows_file"
}

open_dialog_shown() {
    rig_probe
    open_dialog=$(awk -F'\t' -v main="$RIG_MAIN" \
        '$1 == "window" && $3 == main && $7 == "Open" { print $2; exit }' "$RIG_WORK/probe.txt")
    [ -n "$open_dialog" ]
}

# The Update button back, no progress, the family's end text and the new version: the run is
# over (the button stays disabled from the click to the run's end).
run_ended() {
    rig_probe
    [ "$(rig_enabled "$RIG_MAIN" "$RIG_UPDATE")" = 1 ] &&
        [ "$(rig_text "$RIG_PROGRESS")" = "" ] &&
        [ "$(rig_text "$RIG_STATUS")" = "$done_text" ] &&
        [ "$(rig_text "$RIG_VERSION")" = "$updated" ]
}

# Mid-transfer: "Transferring.. N%" with N below 100 in the progress field.
mid_transfer() {
    rig_probe
    local progress
    progress=$(rig_text "$RIG_PROGRESS")
    [[ $progress =~ ^"$RIG_EN_TRANSFERRING "([0-9]+)%$ ]] && [ "${BASH_REMATCH[1]}" -lt 100 ]
}

for run in $(seq "$runs"); do
    if [ "$run" = 1 ]; then
        choose_file click
    else
        choose_file enter
    fi
    if [ "$family" = esc ] && [ "$run" = 1 ]; then
        rig_wait_for "the transfer's progress" mid_transfer
        rig_expect_text "$RIG_STATUS" "$RIG_EN_TRANSFERRING"
        rig_shot_window transfer "$RIG_EN_CAPTION"
        # The picture lies between two looks that both saw the transfer going on.
        mid_transfer || rig_fail "the transfer ended before its picture was taken"
        rig_log "mid-transfer: $(rig_text "$RIG_PROGRESS")"
    fi
    rig_wait_for "run $run to end with \"$done_text\" and version $updated" run_ended
    rig_wait_lamps "green green"
    rig_log "run $run ended: lamps $RIG_LAMPS, version $(rig_text "$RIG_VERSION")"
    if [ "$family" = esc ] && [ "$run" = 1 ]; then
        rig_shot_window success "$RIG_EN_CAPTION"
    fi
done

if [ "$family" = orniii ]; then
    # The device came back from its restart on a terminal of its own: a new COM port.
    second_port=$(rig_port_of device)
    if [ -z "$second_port" ] || [ "$second_port" = "$first_port" ]; then
        rig_fail "the ORNIII device is on \"$second_port\" after its restart, before $first_port"
    fi
    rig_log "the ORNIII device came back on $second_port"
fi

rig_unplug device
received=$(rig_received device)
count=$(rig_count "$received" "$expected")
[ "$count" = "$runs" ] ||
    rig_fail "the device received the file's frames $count times, not $runs:${received:0:300}..."
if [ "$family" = orniii ]; then
    [[ ${received%%"$expected"*} == *" DC "* ]] ||
        rig_fail "the ORNIII device was not restarted before its transfer:${received:0:300}..."
fi
rig_log "the device received the handshake and the file's ${#bytes[@]} bytes $runs time(s)"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A family chosen with its button: a device that does not answer (the upper lamp green, the
# lower red), one that answers (both green, its version shown), and its unplug (both red);
# for ESC the picture windows-linked.png.
#   links.sh WINDOWS_BUILD LINUX_BUILD PREFIX_TEMPLATE esc|zoke|orniii
# shellcheck source=tests/wine/window/rig.sh
source "$(dirname "$0")/rig.sh"
rig_init "$1" "$2" "$3"
family=$4

case "$family" in
    esc) button=$RIG_ESC version=01.02.0A.05 ;;
    zoke) button=$RIG_ZOKE version=02.1B.0C.07 ;;
    orniii) button=$RIG_ORNIII version=03.04.FD.42 ;;
    *) rig_fail "no family $family" ;;
esac

rig_device silent "$family" --silent
rig_start_tool
rig_wait_main_window "$RIG_EN_CAPTION"
rig_wait_lamps "red red"
rig_click "$RIG_MAIN" "$button"
rig_wait_lamps "green red"
rig_wait_text "$RIG_STATUS" "$RIG_EN_NO_DEVICE"
[ "$(rig_checked "$RIG_MAIN" "$button")" = 1 ] || rig_fail "button $button is not checked"
rig_expect_text "$RIG_VERSION" ""
rig_log "a silent $family device on $(rig_port_of silent): lamps $RIG_LAMPS"

rig_unplug silent
rig_wait_lamps "red red"
rig_wait_text "$RIG_STATUS" "$RIG_EN_NO_ADAPTER"
rig_log "unplugged: lamps $RIG_LAMPS"

rig_device answering "$family" --firmware-version "$version"
rig_wait_lamps "green green"
rig_wait_text "$RIG_VERSION" "$version"
rig_wait_text "$RIG_STATUS" "$RIG_EN_READY"
rig_log "an answering $family device on $(rig_port_of answering): lamps $RIG_LAMPS, version $version"
if [ "$family" = esc ]; then
    rig_shot_window linked "$RIG_EN_CAPTION"
fi

rig_unplug answering
rig_wait_lamps "red red"
rig_wait_text "$RIG_STATUS" "$RIG_EN_NO_ADAPTER"
rig_wait_text "$RIG_VERSION" ""
rig_log "unplugged: lamps $RIG_LAMPS, no version"

# The polls asked the answering device alone for its version, after a ping.
received=$(rig_received silent)
[[ $received != *" D7 "* ]] || rig_fail "the silent device was asked its version:$received"
received=$(rig_received answering)
[[ $received == " D6 D7 "* ]] || rig_fail "the answering device received${received:0:40}, not D6 D7"

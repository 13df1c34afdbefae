#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on the X display with the given window manager beside it: a window manager
# unmaps a closed dialog on its own time, which is where a window that does not repaint shows it.
set -u
wm=$1
shift
"$wm" >/dev/null 2>&1 &
wm_pid=$!
sleep 1
"$@"
status=$?
kill "$wm_pid" 2>/dev/null
exit $status

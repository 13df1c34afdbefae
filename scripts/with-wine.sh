#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a Wine prefix of its own and a Wine server that stays up for the whole of
# it, so that programs started one after another (CTest's cases) do not each wait for a server
# to start and end.
#   scripts/with-wine.sh <prefix folder> <command> [arguments...]
# Debian's Wine finds its server through a folder in $TMPDIR: a Wine program run with another
# TMPDIR starts a second server for the same prefix, which nobody ends. So every Wine program of
# the command must run with TMPDIR set to $KELVORAN_WINE_TMPDIR, as the command itself does; a
# case that CTest gives a TMPDIR of its own sets it back for the Wine programs it starts.
set -euo pipefail
prefix=$1
shift
export WINEPREFIX
WINEPREFIX=$(realpath -m "$prefix")
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs in a fresh prefix: the programs need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || command -v wine || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export KELVORAN_WINE_TMPDIR="$WINEPREFIX/tmp"
export TMPDIR="$KELVORAN_WINE_TMPDIR"
mkdir -p "$WINEPREFIX" "$KELVORAN_WINE_TMPDIR"
# The server first, so that a new prefix is made by the same server: one that wineboot started
# would still be ending when this one starts, and refuse it.
"$wineserver" -p >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# Wine's services (plug and play, the device manager) would otherwise start with the first
# program that needs them and keep its standard output, a pipe of CTest's, open for as long as
# the server runs; started here, they hold /dev/null.
if [ -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot >/dev/null 2>&1
else
    "$wine" wineboot --init >/dev/null 2>&1
fi
# The desktop process likewise: a window program that started it would hand it CTest's pipes.
"$wine" rundll32.exe >/dev/null 2>&1 || true
"$@"

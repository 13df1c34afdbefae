#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command with a Wine prefix of its own and a Wine server that stays up for the whole of
# it, so that programs started one after another (CTest's cases) do not each wait for a server
# to start and end.
#   scripts/with-wine.sh <prefix folder> <command> [arguments...]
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
# Debian's Wine keeps its server's socket in $TMPDIR/wine-XXXXXX and names that folder in the
# prefix: a program of the prefix that sees another TMPDIR starts a second server. So the prefix
# has a TMPDIR of its own, for the command's programs and, in place of their own, for the Wine
# programs of the Linux build's cases.
export TMPDIR="$WINEPREFIX/tmp"
mkdir -p "$WINEPREFIX" "$TMPDIR"
"$wineserver" -p >/dev/null 2>&1
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
# A new prefix is made under that server: one that wineboot started of its own would still be
# ending, and refuse the persistent one. The prefix's services start with its first program and
# inherit its output: started here, they hold no pipe of CTest's, whose reads would otherwise wait
# for them to the time-out.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
else
    "$wine" wineboot >/dev/null 2>&1
fi
"$@"

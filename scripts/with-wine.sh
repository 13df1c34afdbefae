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
# Debian's Wine keeps its server's socket below TMPDIR: the server and every Wine program of the
# prefix take the prefix's own, also those of a case with a TMPDIR of its own, so that all find
# this one server.
export TMPDIR="$WINEPREFIX/tmp"
mkdir -p "$WINEPREFIX" "$TMPDIR"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init >/dev/null 2>&1
fi
# A server still running (one that wineboot started, or a last one ending) keeps serving.
"$wineserver" -p >/dev/null 2>&1 || true
# The desktop process stays up with the server. Started here, it holds none of the command's
# pipes: a program that started it would hand it CTest's, and CTest would wait for it to end.
"$wine" rundll32.exe >/dev/null 2>&1 || true
trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
"$@"

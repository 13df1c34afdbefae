// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The Wine prefix the programs run in: $WINEPREFIX as make test-windows sets it, or else the
// Windows build's own.
QString WinePrefix();

// The TMPDIR every Wine program of the prefix runs with: Debian's Wine keeps its server's socket
// in $TMPDIR/wine-XXXXXX and names that folder in the prefix, so a program given another TMPDIR
// (as each CTest case has its own) would not find the server that runs and would start one more.
// scripts/with-wine.sh starts the server with the same.
QString WineTempDir();

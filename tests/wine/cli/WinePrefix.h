// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The Wine prefix the programs run in: $WINEPREFIX as make test-windows sets it, or else the
// Windows build's own prefix, then set as $WINEPREFIX for every program this process starts.
QString WinePrefix();

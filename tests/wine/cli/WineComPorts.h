// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The COM name in $WINEPREFIX/dosdevices of the terminal at strSlavePath ("COM5"), made on its
// first call as a link there and kept for the process's life. Cases run side by side in one prefix:
// each takes the lowest number no one holds yet. Empty when no link could be made.
QString ComPortFor(const QString& strSlavePath);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The COM name in $WINEPREFIX/dosdevices of the pseudo-terminal at strSlavePath, "/dev/pts/N"
// being COM<10 + N>, made as a link there if it is not. Cases share the prefix and run side by
// side: a terminal's number is its own while it is open, and each name always leads to the same
// path, so the links need no owner and stay (as the serial line's own Wine cases name theirs).
// Empty when no link could be made.
QString ComPortFor(const QString& strSlavePath);

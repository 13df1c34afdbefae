// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

// The arguments without the options that Qt's application takes for itself (-platform NAME,
// -style=NAME, -reverse, ... with one dash or two), so that the program's own can be checked
// before the application exists, which needs a display.
QStringList WithoutQtOptions(const QStringList& arguments);

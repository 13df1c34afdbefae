// SPDX-License-Identifier: GPL-3.0-or-later
#include "WinePrefix.h"

#include <QtGlobal>

QString WinePrefix() {
    static const QString strPrefix = [] {
        if (!qEnvironmentVariableIsEmpty("WINEPREFIX")) {
            return qEnvironmentVariable("WINEPREFIX");
        }
        qputenv("WINEPREFIX", KELVORAN_WINDOWS_WINEPREFIX);
        qputenv("WINEDEBUG", "-all");
        return QStringLiteral(KELVORAN_WINDOWS_WINEPREFIX);
    }();
    return strPrefix;
}

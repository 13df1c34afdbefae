// SPDX-License-Identifier: GPL-3.0-or-later
#include "WinePrefix.h"

#include <QDir>
#include <QtGlobal>

// Picks the Wine prefix and the temporary folder inside it; an empty WINEPREFIX counts as unset,
// and the folder is created on demand.
QString WinePrefix() {
    return qEnvironmentVariableIsEmpty("WINEPREFIX") ? QStringLiteral(KELVORAN_WINDOWS_WINEPREFIX)
                                                     : qEnvironmentVariable("WINEPREFIX");
}

QString WineTempDir() {
    const QString strTempDir = WinePrefix() + QStringLiteral("/tmp");
    QDir().mkpath(strTempDir);
    return strTempDir;
}

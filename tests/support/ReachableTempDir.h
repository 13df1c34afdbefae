// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// The template of a temporary folder that another user can pass through, for the cases that run
// the program as nobody: the case's own TMPDIR where every folder on the way to it lets others
// through, else the system's /tmp (a tree under /root does not).
inline QString ReachableTempDirTemplate() {
    const QString strTemp = QDir::tempPath();
    for (QString strPath = strTemp; !strPath.isEmpty() && strPath != "/";
         strPath = QFileInfo(strPath).path()) {
        struct stat status {};
        if (stat(QFile::encodeName(strPath).constData(), &status) != 0 ||
            (status.st_mode & S_IXOTH) == 0) {
            return QStringLiteral("/tmp/kelvoran-reachable-XXXXXX");
        }
    }
    return strTemp + QStringLiteral("/kelvoran-reachable-XXXXXX");
}

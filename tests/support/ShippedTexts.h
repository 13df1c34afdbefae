// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QString>

// The JapHugm.ini that the program ships.
inline QString ShippedTextFilePath() {
    return QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/JapHugm.ini");
}

// Puts the shipped JapHugm.ini beside the test program, where the loader looks for it. Test
// programs running side by side write the same bytes, each in one step, so a reader never sees a
// file in between.
inline bool InstallShippedTextsBesideTheProgram() {
    QFile shipped(ShippedTextFilePath());
    if (!shipped.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = shipped.readAll();
    const QString strBeside = QCoreApplication::applicationDirPath() + "/JapHugm.ini";
    QFile beside(strBeside);
    if (beside.open(QIODevice::ReadOnly) && beside.readAll() == bytes) {
        return true;
    }
    QSaveFile file(strBeside);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

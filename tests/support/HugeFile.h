// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Bigger than any real file of every kind the program reads, and a whole number of ORNIII
// records. Made with a hole, such a file costs no disk space and no time to write.
inline constexpr qint64 kHugeFileBytes = qint64{300} << 20;

// Grows the file to nSize bytes with a hole (zeros) after what it holds, then appends the tail.
inline bool GrowWithHole(const QString& strPath, qint64 nSize, const QByteArray& tail = {}) {
    QFile file(strPath);
    return file.resize(nSize) && file.open(QIODevice::Append) && file.write(tail) == tail.size();
}

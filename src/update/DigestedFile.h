// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QString>

// An update file read front to back, with the SHA-256 of every byte read since it was opened:
// what a run sends can be told apart from what its counting pass read.
class CDigestedFile {
public:
    // A regular file only, as every update file.
    bool Open(const QString& strPath, QIODevice::OpenMode extraMode = QIODevice::NotOpen);
    bool IsOpen() const { return m_file.isOpen(); }
    void Close() { m_file.close(); }
    qint64 Read(char* pData, qint64 nMaxBytes);
    // Back to the start, as if just opened.
    bool Rewind();
    QByteArray Sha256() const { return m_hash.result(); }

private:
    QFile m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DigestedFile.h"

#include "app/RegularFile.h"

bool CDigestedFile::Open(const QString& strPath, QIODevice::OpenMode extraMode) {
    m_hash.reset();
    return OpenRegularFile(m_file, strPath, extraMode);
}

qint64 CDigestedFile::Read(char* pData, qint64 nMaxBytes) {
    const qint64 nRead = m_file.read(pData, nMaxBytes);
    if (nRead > 0) {
        m_hash.addData(QByteArrayView(pData, nRead));
    }
    return nRead;
}

bool CDigestedFile::Rewind() {
    m_hash.reset();
    return m_file.seek(0);
}

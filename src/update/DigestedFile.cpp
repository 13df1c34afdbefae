// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/DigestedFile.h"

bool CDigestedFile::Open(const std::string& strPath) {
    m_hash.Reset();
    return m_file.Open(strPath);
}

int64_t CDigestedFile::Read(void* pData, int64_t nMaxBytes) {
    const int64_t nRead = m_file.Read(pData, nMaxBytes);
    if (nRead > 0) {
        m_hash.Add(pData, size_t(nRead));
    }
    return nRead;
}

bool CDigestedFile::Rewind() {
    m_hash.Reset();
    return m_file.Rewind();
}

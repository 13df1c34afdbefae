// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/RegularFile.h"
#include "platform/Sha256.h"

// An update file read front to back, with the SHA-256 of every byte read since it was opened:
// what a run sends can be told apart from what its counting pass read. Every read goes to the
// file as it stands.
class CDigestedFile {
public:
    // A regular file only, as every update file.
    bool Open(const std::string& strPath);
    bool IsOpen() const { return m_file.IsOpen(); }
    void Close() { m_file.Close(); }
    // The count read, 0 at the end, -1 on a read error.
    int64_t Read(void* pData, int64_t nMaxBytes);
    // Back to the start, as if just opened.
    bool Rewind();
    std::vector<uint8_t> Sha256() const { return m_hash.Result(); }

private:
    CRegularFile m_file;
    CSha256 m_hash;
};

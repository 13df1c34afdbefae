// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "update/DigestedFile.h"
#include "update/FrameSource.h"

// The Zo-Ke update file (.upd): binary records one after the other, each led by its length K
// (1..255, the length byte included). A record goes on the wire unchanged.

enum class ERecordRead { Record, End, ZeroLength, Truncated, Error };

class CZokRecordReader {
public:
    bool Open(const std::string& strPath);
    void Close();
    // The next record's bytes, length byte first; for a zero length or a record cut off by the
    // end of the file, what there was of it.
    ERecordRead ReadRecord(std::vector<uint8_t>& record);
    std::vector<uint8_t> Sha256() const { return m_file.Sha256(); }

private:
    CDigestedFile m_file;
};

// The counting pass: the total of all length bytes. It stops at the first zero length or cut
// record, which makes the file a format error whatever came before it. The second form also gives
// the file's SHA-256 when it was read to its end.
SFileCount CountZokFile(const std::string& strPath);
SFileCount CountZokFile(const std::string& strPath, std::vector<uint8_t>& sha256);

class CZokFrameSource : public CFrameSource {
public:
    SFileCount Count(const std::string& strPath) override {
        m_countedSha256.clear();
        return CountZokFile(strPath, m_countedSha256);
    }
    bool Open(const std::string& strPath) override;
    void Close() override;
    ENextFrame Next(std::vector<uint8_t>& frame) override;
    std::vector<uint8_t> CountedSha256() const override { return m_countedSha256; }
    std::vector<uint8_t> Sha256() const override { return m_reader.Sha256(); }

private:
    CZokRecordReader m_reader;
    std::vector<uint8_t> m_countedSha256;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/DigestedFile.h"
#include "update/FrameSource.h"

// The ORNIII update file: a whole number of 24-byte records, each sent as it stands. No header,
// no checksum.
inline constexpr uint64_t kOrniiiRecordBytes = 24;

// The counting pass on a file of this length: its length is the total.
SFileCount CountOrniiiLength(uint64_t nLength);

// The text the ORNIII run shows for what its counting pass found, none when the file can be sent.
std::optional<std::string_view> OrniiiCountFailureText(ECountResult result);

// Why a file of this length cannot be sent (the text to show), or none when it can.
std::optional<std::string_view> CheckOrniiiFileLength(uint64_t nLength);

// The file is opened once, by the counting pass, which reads it through for its length and its
// SHA-256, then read again front to back, so that the records sent are those of the file that was
// measured; Open keeps the file the count opened. Every record is read from the file
// as it stands when it is sent. A record cut off by the end of the file is a format error.
class COrniiiRecordSource : public CFrameSource {
public:
    SFileCount Count(const std::string& strPath) override;
    bool Open(const std::string& strPath) override;
    void Close() override;
    ENextFrame Next(std::vector<uint8_t>& frame) override;
    std::vector<uint8_t> CountedSha256() const override { return m_countedSha256; }
    std::vector<uint8_t> Sha256() const override { return m_file.Sha256(); }

private:
    CDigestedFile m_file;
    std::vector<uint8_t> m_countedSha256;
};

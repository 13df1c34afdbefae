// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "update/DigestedFile.h"
#include "update/FrameSource.h"

// The ESC update file (.kyc): 8-bit text, one record a line, a colon and pairs of capital
// hexadecimal digits. A record goes on the wire as 0x3A followed by the bytes of its digit pairs.

inline constexpr char kKycLineStart = ':';
inline constexpr uint8_t kKycFrameStartByte = 0x3A;
// The colon and at most 254 digits: the frame must fit one port transfer.
inline constexpr size_t kMaxKycLineChars = 255;

// "0".."9" and "A".."F" give 0..15; every other character fails and leaves nValue alone.
bool HexCharToNibble(char16_t ch, uint8_t& nValue);

// The bytes a line stands for in the total and the progress: (L + 1) / 2 for L characters.
uint64_t KycLineWeight(const std::string& line);

// The frame of a well-formed line, or the first place where the line breaks the record syntax
// (its position left at 0 for the caller).
SFileFault DecodeKycRecord(const std::string& line, std::vector<uint8_t>& frame);
bool DecodeKycLine(const std::string& line, std::vector<uint8_t>& frame);

enum class ELineRead { Line, TooLong, End, Error };

// Reads the file line by line: LF or CR LF ends a line and is not part of it; a last line without
// an end counts. A line far too long to be a record ends the reading where it passes the limit
// (TooLong, with the part that was read): every reader stops at a bad line.
class CKycLineReader {
public:
    bool Open(const std::string& strPath);
    void Close();
    ELineRead ReadLine(std::string& line);
    std::vector<uint8_t> Sha256() const { return m_file.Sha256(); }

private:
    bool FillBuffer();

    CDigestedFile m_file;
    std::vector<char> m_buffer;
    size_t m_nPos = 0;
    bool m_bReadFailed = false;
};

// The counting pass: the total of all line weights, the records, and the first line that is not
// one. The second form also gives the file's SHA-256 when it was read to its end.
SFileCount CountKycFile(const std::string& strPath);
SFileCount CountKycFile(const std::string& strPath, std::vector<uint8_t>& sha256);

class CKycFrameSource : public CFrameSource {
public:
    SFileCount Count(const std::string& strPath) override {
        m_countedSha256.clear();
        return CountKycFile(strPath, m_countedSha256);
    }
    bool Open(const std::string& strPath) override;
    void Close() override;
    ENextFrame Next(std::vector<uint8_t>& frame) override;
    std::vector<uint8_t> CountedSha256() const override { return m_countedSha256; }
    std::vector<uint8_t> Sha256() const override { return m_reader.Sha256(); }

private:
    CKycLineReader m_reader;
    std::vector<uint8_t> m_countedSha256;
};

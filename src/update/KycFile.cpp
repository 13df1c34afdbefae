// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/KycFile.h"

namespace {

// Lines are read whole up to two past the limit (a line one character too long and its CR); a
// longer one is given up there.
constexpr size_t kKeptLineChars = kMaxKycLineChars + 2;
constexpr size_t kReadChunkBytes = 4096;

char16_t Latin1Char(char ch) {
    return static_cast<char16_t>(static_cast<uint8_t>(ch));
}

}  // namespace

bool HexCharToNibble(char16_t ch, uint8_t& nValue) {
    if (ch >= u'0' && ch <= u'9') {
        nValue = static_cast<uint8_t>(ch - u'0');
        return true;
    }
    if (ch >= u'A' && ch <= u'F') {
        nValue = static_cast<uint8_t>(ch - u'A' + 10);
        return true;
    }
    return false;
}

uint64_t KycLineWeight(const std::string& line) {
    return (static_cast<uint64_t>(line.size()) + 1) / 2;
}

SFileFault DecodeKycRecord(const std::string& line, std::vector<uint8_t>& frame) {
    if (line.empty()) {
        return {EFileFault::EmptyLine, 0, 0};
    }
    if (line.size() > kMaxKycLineChars) {
        return {EFileFault::LineTooLong, 0, 0};
    }
    if (line[0] != kKycLineStart) {
        return {EFileFault::NoColon, 0, 0};
    }
    frame.assign(1, kKycFrameStartByte);
    uint8_t anNibbles[2] = {};
    for (size_t i = 1; i < line.size(); ++i) {
        if (!HexCharToNibble(Latin1Char(line[i]), anNibbles[(i - 1) % 2])) {
            return {EFileFault::NotHexDigit, 0, static_cast<uint64_t>(i) + 1};
        }
        if (i % 2 == 0) {
            frame.push_back(static_cast<uint8_t>(anNibbles[0] * 16 + anNibbles[1]));
        }
    }
    // The colon and an even number of digits make an odd length.
    if (line.size() % 2 == 0) {
        return {EFileFault::OddDigits, 0, 0};
    }
    return {};
}

bool DecodeKycLine(const std::string& line, std::vector<uint8_t>& frame) {
    return DecodeKycRecord(line, frame).kind == EFileFault::None;
}

bool CKycLineReader::Open(const std::string& strPath) {
    m_buffer.clear();
    m_nPos = 0;
    m_bReadFailed = false;
    return m_file.Open(strPath);
}

void CKycLineReader::Close() {
    m_file.Close();
}

ELineRead CKycLineReader::ReadLine(std::string& line) {
    line.clear();
    bool bAnyChar = false;
    for (;;) {
        if (m_nPos == m_buffer.size() && !FillBuffer()) {
            if (m_bReadFailed) {
                return ELineRead::Error;
            }
            return bAnyChar ? ELineRead::Line : ELineRead::End;
        }
        const char ch = m_buffer[m_nPos++];
        bAnyChar = true;
        if (ch == '\n') {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
            return ELineRead::Line;
        }
        if (line.size() == kKeptLineChars) {
            return ELineRead::TooLong;
        }
        line.push_back(ch);
    }
}

bool CKycLineReader::FillBuffer() {
    m_buffer.resize(kReadChunkBytes);
    const int64_t nRead = m_file.Read(m_buffer.data(), kReadChunkBytes);
    m_nPos = 0;
    if (nRead <= 0) {
        m_buffer.clear();
        m_bReadFailed = nRead < 0;
        return false;
    }
    m_buffer.resize(size_t(nRead));
    return true;
}

// Stops at the first bad line that weighs something. Empty lines are read past, so that a file
// of nothing but line ends is still told as empty; the first of them is the first problem.
SFileCount CountKycFile(const std::string& strPath) {
    std::vector<uint8_t> sha256;
    return CountKycFile(strPath, sha256);
}

SFileCount CountKycFile(const std::string& strPath, std::vector<uint8_t>& sha256) {
    CKycLineReader reader;
    if (!reader.Open(strPath)) {
        return {ECountResult::OpenFailed, 0, 0, {}};
    }
    uint64_t nTotal = 0;
    uint64_t nFrames = 0;
    SFileFault fault;
    std::string line;
    std::vector<uint8_t> frame;
    for (uint64_t nLine = 1;; ++nLine) {
        const ELineRead read = reader.ReadLine(line);
        if (read == ELineRead::End) {
            sha256 = reader.Sha256();
            return ClassifyCount(nTotal, nFrames, fault);
        }
        if (read == ELineRead::Error) {
            return {ECountResult::ReadFailed, nTotal, nFrames, {EFileFault::ReadError, nLine, 0}};
        }
        nTotal += KycLineWeight(line);
        const SFileFault lineFault = read == ELineRead::TooLong
                                         ? SFileFault{EFileFault::LineTooLong, 0, 0}
                                         : DecodeKycRecord(line, frame);
        if (lineFault.kind == EFileFault::None) {
            ++nFrames;
            continue;
        }
        if (fault.kind == EFileFault::None) {
            fault = lineFault;
            fault.nPosition = nLine;
        }
        if (lineFault.kind != EFileFault::EmptyLine) {
            return {ECountResult::FormatError, nTotal, nFrames, fault};
        }
    }
}

bool CKycFrameSource::Open(const std::string& strPath) {
    return m_reader.Open(strPath);
}

void CKycFrameSource::Close() {
    m_reader.Close();
}

ENextFrame CKycFrameSource::Next(std::vector<uint8_t>& frame) {
    std::string line;
    switch (m_reader.ReadLine(line)) {
        case ELineRead::End:
            return ENextFrame::End;
        case ELineRead::Error:
            return ENextFrame::ReadError;
        case ELineRead::TooLong:
            return ENextFrame::FormatError;
        case ELineRead::Line:
            break;
    }
    return DecodeKycLine(line, frame) ? ENextFrame::Frame : ENextFrame::FormatError;
}

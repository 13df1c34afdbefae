// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/KycFile.h"

#include "app/RegularFile.h"

namespace {

// Lines are read whole up to two past the limit (a line one character too long and its CR); a
// longer one is given up there.
constexpr qsizetype kKeptLineChars = kMaxKycLineChars + 2;
constexpr qsizetype kReadChunkBytes = 4096;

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

uint64_t KycLineWeight(const QByteArray& line) {
    return (static_cast<uint64_t>(line.size()) + 1) / 2;
}

bool DecodeKycLine(const QByteArray& line, std::vector<uint8_t>& frame) {
    // The colon and an even number of digits make an odd length.
    if (line.size() > kMaxKycLineChars || line.size() % 2 == 0 || line[0] != kKycLineStart) {
        return false;
    }
    frame.assign(1, kKycFrameStartByte);
    for (qsizetype i = 1; i < line.size(); i += 2) {
        uint8_t nHigh = 0;
        uint8_t nLow = 0;
        if (!HexCharToNibble(Latin1Char(line[i]), nHigh) ||
            !HexCharToNibble(Latin1Char(line[i + 1]), nLow)) {
            return false;
        }
        frame.push_back(static_cast<uint8_t>(nHigh * 16 + nLow));
    }
    return true;
}

bool CKycLineReader::Open(const QString& strPath) {
    m_buffer.clear();
    m_nPos = 0;
    m_bReadFailed = false;
    return OpenRegularFile(m_file, strPath);
}

void CKycLineReader::Close() {
    m_file.close();
}

ELineRead CKycLineReader::ReadLine(QByteArray& line) {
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
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            return ELineRead::Line;
        }
        if (line.size() == kKeptLineChars) {
            return ELineRead::TooLong;
        }
        line.append(ch);
    }
}

bool CKycLineReader::FillBuffer() {
    m_buffer.resize(kReadChunkBytes);
    const qint64 nRead = m_file.read(m_buffer.data(), kReadChunkBytes);
    m_nPos = 0;
    if (nRead <= 0) {
        m_buffer.clear();
        m_bReadFailed = nRead < 0;
        return false;
    }
    m_buffer.resize(nRead);
    return true;
}

// Stops at the first bad line that weighs something. Empty lines are read past, so that a file
// of nothing but line ends is still told as empty.
SFileCount CountKycFile(const QString& strPath) {
    CKycLineReader reader;
    if (!reader.Open(strPath)) {
        return {ECountResult::OpenFailed, 0};
    }
    uint64_t nTotal = 0;
    bool bAllRecords = true;
    QByteArray line;
    std::vector<uint8_t> frame;
    for (;;) {
        const ELineRead read = reader.ReadLine(line);
        if (read == ELineRead::End) {
            return ClassifyCount(nTotal, bAllRecords);
        }
        if (read == ELineRead::Error) {
            return {ECountResult::ReadFailed, nTotal};
        }
        nTotal += KycLineWeight(line);
        if (read == ELineRead::TooLong || (!line.isEmpty() && !DecodeKycLine(line, frame))) {
            return {ECountResult::FormatError, nTotal};
        }
        bAllRecords = bAllRecords && !line.isEmpty();
    }
}

bool CKycFrameSource::Open(const QString& strPath) {
    return m_reader.Open(strPath);
}

void CKycFrameSource::Close() {
    m_reader.Close();
}

ENextFrame CKycFrameSource::Next(std::vector<uint8_t>& frame) {
    QByteArray line;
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

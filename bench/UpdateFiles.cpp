// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateFiles.h"

#include <cstdint>

namespace {

// Builds three kinds of update file in memory from a fixed pseudo-random byte stream. Each Make
// function starts its own CPatternBytes from the same state, so equal sizes give equal files.
// MakeEscKyc writes text through HexRecord, while the other two append raw bytes.
constexpr size_t kHexDataBytes = 16;
constexpr uint8_t kHexDataRecord = 0x00;
constexpr size_t kOrniiiRecordBytes = 24;
constexpr size_t kLongestZokRecord = 255;
constexpr size_t kShortestZokRecord = 8;

// The same bytes on every run, so runs compare.
class CPatternBytes {
public:
    uint8_t Next() {
        m_nState = m_nState * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after short
        // periods.
        return static_cast<uint8_t>(m_nState >> 24);
    }

private:
    uint32_t m_nState = 0x4B53u;
};

void AppendHexByte(QByteArray& line, uint8_t byValue) {
    static const char kDigits[] = "0123456789ABCDEF";
    line.append(kDigits[byValue >> 4]);
    line.append(kDigits[byValue & 0x0F]);
}

QByteArray HexRecord(uint16_t nAddress, uint8_t byType, const QByteArray& data) {
    QByteArray record;
    record.append(static_cast<char>(data.size()));
    record.append(static_cast<char>(nAddress >> 8));
    record.append(static_cast<char>(nAddress & 0xFF));
    record.append(static_cast<char>(byType));
    record.append(data);
    uint8_t bySum = 0;
    for (const char c : record) {
        bySum = static_cast<uint8_t>(bySum + static_cast<uint8_t>(c));
    }
    // The two's complement makes the whole record add up to 0 modulo 256: a sum of 0x1E gives
    // 0xE2.
    record.append(static_cast<char>(-bySum));
    QByteArray line(":");
    for (const char c : record) {
        AppendHexByte(line, static_cast<uint8_t>(c));
    }
    return line + '\n';
}

}  // namespace

QByteArray MakeEscKyc(size_t nFirmwareBytes) {
    CPatternBytes pattern;
    QByteArray text;
    for (size_t nAddress = 0; nAddress < nFirmwareBytes; nAddress += kHexDataBytes) {
        // Each record is filled, so a size of 20 gives two records, 32 bytes in all.
        QByteArray data;
        for (size_t i = 0; i < kHexDataBytes; ++i) {
            data.append(static_cast<char>(pattern.Next()));
        }
        text += HexRecord(static_cast<uint16_t>(nAddress), kHexDataRecord, data);
    }
    return text + ":00000001FF\n";
}

QByteArray MakeZokUpd(size_t nTotalBytes) {
    CPatternBytes pattern;
    QByteArray file;
    while (file.size() < qsizetype(nTotalBytes)) {
        const size_t nLeft = nTotalBytes - size_t(file.size());
        // The remainder runs from 0 to 247, so a length is 8 to 255 and fits its one byte.
        size_t nLength =
            kShortestZokRecord + pattern.Next() % (kLongestZokRecord - kShortestZokRecord + 1);
        // Cutting the last record, even below 8, makes the total exact.
        if (nLength > nLeft) {
            nLength = nLeft;
        }
        file.append(static_cast<char>(nLength));
        // Counting starts at 1 because the length includes its own byte.
        for (size_t i = 1; i < nLength; ++i) {
            file.append(static_cast<char>(pattern.Next()));
        }
    }
    return file;
}

QByteArray MakeOrniiiUpd(size_t nRecords) {
    CPatternBytes pattern;
    QByteArray file;
    for (size_t i = 0; i < nRecords * kOrniiiRecordBytes; ++i) {
        file.append(static_cast<char>(pattern.Next()));
    }
    return file;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SamplePath.h"
#include "TempFiles.h"
#include "app/UpdateFileCheck.h"
#include "common/ControlIds.h"
#include "ui/MessageTexts.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks what CheckUpdateFile says of a file before it is sent: the refusal text, the place of the
// first fault, the Intel HEX warnings and the time on the wire. Most tests write a small file into
// m_files, pass its path with a device kind and compare the returned SUpdateFileCheck with a table
// row. The device kind decides how the same bytes are read: as text lines for Esc, as records led
// by a length byte for Zoke, and as fixed records of 24 bytes for Orniii.
class UpdateFileCheckTest : public ::testing::Test {
protected:
    CTempFiles m_files;
};

struct SPositionCase {
    const char* pszName;
    int32_t nDeviceKind;
    std::string content;
    // No value means the file is accepted; otherwise it holds the exact message text.
    std::optional<std::string_view> refusal;
    EFileFault fault;
    // Stays 0 when there is no fault, and also for an empty file, which is refused with
    // EFileFault::None.
    uint64_t nPosition;
    // Characters are counted from 1 with the colon included, so the small letter in ":1a2B" is at
    // 3. For a cut record the length byte counts too: 05 11 22 has 3 bytes there.
    uint64_t nDetail;
    // Only the good frames before the fault: two good lines ahead of a bad third one give 2,
    // whatever follows.
    uint64_t nFrames;
};

// The colon and 254 digits make 255 characters, the longest line accepted; the table appends one
// more digit to get the refused 256.
const std::string kLongestKycLine = ":" + std::string(254, 'A');

// The first problem, where the update would find it: the line or record from 1, and for a bad
// character its place in the line, for a cut record the bytes that are there.
const SPositionCase kPositionCases[] = {
    {"kyc good", DEVICE_ESC, ":00\r\n:1A2B\n:", std::nullopt, EFileFault::None, 0, 0, 3},
    {"kyc small letter in the middle", DEVICE_ESC, ":00\n:00\n:1a2B\n:00\n",
     msg::kUpdateFileFormatError, EFileFault::NotHexDigit, 3, 3, 2},
    {"kyc second digit of a pair", DEVICE_ESC, ":1G\n", msg::kUpdateFileFormatError,
     EFileFault::NotHexDigit, 1, 3, 0},
    {"kyc odd digits", DEVICE_ESC, ":00\n:1A2\n", msg::kUpdateFileFormatError,
     EFileFault::OddDigits, 2, 0, 1},
    {"kyc no colon", DEVICE_ESC, "1A2B\n", msg::kUpdateFileFormatError, EFileFault::NoColon, 1, 0,
     0},
    {"kyc byte-order mark", DEVICE_ESC, "\xEF\xBB\xBF:00\n", msg::kUpdateFileFormatError,
     EFileFault::NoColon, 1, 0, 0},
    {"kyc empty last line", DEVICE_ESC, ":00\n:01\n\n", msg::kUpdateFileFormatError,
     EFileFault::EmptyLine, 3, 0, 2},
    {"kyc empty line before a bad one", DEVICE_ESC, ":00\n\n1A\n", msg::kUpdateFileFormatError,
     EFileFault::EmptyLine, 2, 0, 1},
    {"kyc 255 characters", DEVICE_ESC, kLongestKycLine, std::nullopt, EFileFault::None, 0, 0, 1},
    {"kyc 256 characters", DEVICE_ESC, ":00\n" + kLongestKycLine + "A\n",
     msg::kUpdateFileFormatError, EFileFault::LineTooLong, 2, 0, 1},
    {"kyc a line that never ends", DEVICE_ESC, std::string(100000, 'A'),
     msg::kUpdateFileFormatError, EFileFault::LineTooLong, 1, 0, 0},
    {"kyc only line ends", DEVICE_ESC, "\n\r\n", msg::kFileIsEmpty, EFileFault::None, 0, 0, 0},
    {"upd good", DEVICE_ZOKE, std::string("\x01\x03\xAA\xBB", 4), std::nullopt, EFileFault::None, 0,
     0, 2},
    {"upd zero length", DEVICE_ZOKE, std::string("\x01\x02\x7F\x00\x01", 5),
     msg::kUpdateFileFormatError, EFileFault::ZeroLength, 3, 0, 2},
    {"upd cut short", DEVICE_ZOKE, std::string("\x01\x05\x11\x22", 4), msg::kUpdateFileFormatError,
     EFileFault::CutShort, 2, 3, 1},
    {"upd empty", DEVICE_ZOKE, "", msg::kFileIsEmpty, EFileFault::None, 0, 0, 0},
    {"orniii good", DEVICE_ORNIII, std::string(48, '\x5A'), std::nullopt, EFileFault::None, 0, 0,
     2},
    {"orniii cut in the third record", DEVICE_ORNIII, std::string(54, '\x5A'),
     msg::kInvalidUpgradeFile, EFileFault::CutShort, 3, 6, 2},
    {"orniii short of one record", DEVICE_ORNIII, std::string(23, '\x5A'), msg::kInvalidUpgradeFile,
     EFileFault::CutShort, 1, 23, 0},
    {"orniii empty", DEVICE_ORNIII, "", msg::kOrniiiFileIsEmpty, EFileFault::None, 0, 0, 0},
};

TEST_F(UpdateFileCheckTest, NamesTheFirstProblemWithTheUpdatesOwnText) {
    for (const SPositionCase& c : kPositionCases) {
        SCOPED_TRACE(c.pszName);
        // Each row gets a file of its own, and the trace above names the row when a check fails.
        const SUpdateFileCheck check = CheckUpdateFile(c.nDeviceKind, m_files.Write(c.content));
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.count.fault.kind, c.fault);
        EXPECT_EQ(check.count.fault.nPosition, c.nPosition);
        EXPECT_EQ(check.count.fault.nDetail, c.nDetail);
        EXPECT_EQ(check.count.nFrames, c.nFrames);
    }
}

// The three kinds do not share one text: Orniii has its own for a file that cannot be opened.
TEST_F(UpdateFileCheckTest, AFileThatDoesNotOpenGetsTheFamilysOpenText) {
    const std::pair<int32_t, std::string_view> cases[] = {
        {DEVICE_ESC, msg::kFailToOpenFile},
        {DEVICE_ZOKE, msg::kFailToOpenFile},
        {DEVICE_ORNIII, msg::kFailedToReadFile},
    };
    for (const auto& [nDeviceKind, text] : cases) {
        SCOPED_TRACE(nDeviceKind);
        EXPECT_EQ(CheckUpdateFile(nDeviceKind, m_files.FilePath(std::string("missing"))).refusal,
                  text);
        // A folder exists but is no file to read, and is refused with the same text as a missing
        // path.
        EXPECT_EQ(CheckUpdateFile(nDeviceKind, m_files.Folder()).refusal, text);
    }
}

TEST_F(UpdateFileCheckTest, AReadErrorIsToldWhereItHappened) {
    // On Linux this file opens, but reading at its start fails because no memory is mapped at
    // address 0. That gives a read error without a faulty disk.
    const SUpdateFileCheck check = CheckUpdateFile(DEVICE_ESC, std::string("/proc/self/mem"));
    EXPECT_EQ(check.refusal, msg::kReadFileFailed);
    EXPECT_EQ(check.count.fault.kind, EFileFault::ReadError);
    // Nothing was read before the error, so it is placed at the first line.
    EXPECT_EQ(check.count.fault.nPosition, 1u);
}

// One record as bytes, the 0x3A of the colon first, with the warnings expected for it in the order
// they are reported.
struct SHexCase {
    const char* pszName;
    Bytes frame;
    std::vector<EHexWarning> kinds;
    // What this holds depends on the warning: the checksum, the type, the number of data bytes, or
    // for TooShort the bytes after the colon.
    uint32_t nFound;
    // 0 for an unknown type, which has no single right value to compare with.
    uint32_t nExpected;
};

// The found and expected values are those of the last warning.
const SHexCase kHexCases[] = {
    {"data record", {0x3A, 0x02, 0x00, 0x10, 0x00, 0xAB, 0xCD, 0x76}, {}, 0, 0},
    {"end of file", {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF}, {}, 0, 0},
    {"checksum off by one",
     {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFE},
     {EHexWarning::BadChecksum},
     0xFE,
     0xFF},
    {"checksum of a zero sum", {0x3A, 0x00, 0x00, 0x00, 0x00, 0x00}, {}, 0, 0},
    {"type 06", {0x3A, 0x00, 0x00, 0x00, 0x06, 0xFA}, {EHexWarning::UnknownType}, 0x06, 0},
    {"type 05 is known", {0x3A, 0x00, 0x00, 0x00, 0x05, 0xFB}, {}, 0, 0},
    {"length byte says more",
     {0x3A, 0x02, 0x00, 0x00, 0x00, 0xAB, 0x53},
     {EHexWarning::LengthMismatch},
     1,
     2},
    {"every fault at once",
     {0x3A, 0x03, 0x00, 0x00, 0x07, 0x00},
     {EHexWarning::LengthMismatch, EHexWarning::UnknownType, EHexWarning::BadChecksum},
     0x00,
     0xF6},
    {"lone colon", {0x3A}, {EHexWarning::TooShort}, 0, 5},
    {"four bytes", {0x3A, 0x00, 0x00, 0x00, 0x01}, {EHexWarning::TooShort}, 4, 5},
};

// The checksum is the two's complement of the low byte of the sum of what stands between colon and
// checksum. For 02 00 10 00 AB CD the sum is 0x18A, so 0x100 - 0x8A gives 0x76. A record under 5
// bytes after the colon gets TooShort alone, as it has no room for the other fields.
TEST(CheckHexRecord, WarnsOfWhatAnIntelHexReaderWouldRefuse) {
    for (const SHexCase& c : kHexCases) {
        SCOPED_TRACE(c.pszName);
        const std::vector<SHexWarning> warnings = CheckHexRecord(c.frame);
        std::vector<EHexWarning> kinds;
        for (const SHexWarning& warning : warnings) {
            kinds.push_back(warning.kind);
        }
        EXPECT_EQ(kinds, c.kinds);
        // A good record has no warning, and back() on an empty vector is undefined.
        if (!warnings.empty()) {
            EXPECT_EQ(warnings.back().nFound, c.nFound);
            EXPECT_EQ(warnings.back().nExpected, c.nExpected);
        }
    }
}

// The device takes any line, so bad records leave the file accepted.
TEST_F(UpdateFileCheckTest, HexWarningsKeepTheFileAcceptedAndNameTheirLines) {
    std::string content = ":00000001FF\n";
    for (int i = 0; i < 12; ++i) {
        content += ":00000001FE\n";
    }
    const SUpdateFileCheck check = CheckUpdateFile(DEVICE_ESC, m_files.Write(content));
    EXPECT_FALSE(check.refusal);
    EXPECT_EQ(check.hex.nCount, 12u);
    ASSERT_EQ(check.hex.listed.size(), kListedHexWarnings);
    EXPECT_EQ(check.hex.listed.front().nLine, 2u);
    EXPECT_EQ(check.hex.listed.back().nLine, 11u);
}

TEST_F(UpdateFileCheckTest, OnlyEscFilesAreReadAsIntelHex) {
    EXPECT_EQ(CheckUpdateFile(DEVICE_ESC, SamplePath("demo-esc.kyc")).hex.nCount, 0u);
    // The line is good for the update but has only one byte after the colon, too short for a HEX
    // record, so it gives one warning.
    EXPECT_EQ(CheckUpdateFile(DEVICE_ESC, m_files.Write(":00\n")).hex.nCount, 1u);
    EXPECT_EQ(CheckUpdateFile(DEVICE_ZOKE, m_files.Write("\x01")).hex.nCount, 0u);
    // 24 bytes are exactly one Orniii record.
    EXPECT_EQ(CheckUpdateFile(DEVICE_ORNIII, m_files.Write(std::string(24, '\0'))).hex.nCount, 0u);
}

// The cost is a fixed handshake plus a part for each frame. For 25 Esc frames with 534 bytes it is
// 6 + 534 + 2 * 25 = 590; for 200 Orniii records it is 8 + 200 * 25 = 5008.
TEST(WireByteTimes, CountsTheHandshakeEveryFrameItsEchoAndItsAnswer) {
    struct SCase {
        const char* pszName;
        int32_t nDeviceKind;
        uint64_t nTotal;
        uint64_t nFrames;
        uint64_t nByteTimes;
    };
    const SCase cases[] = {
        // Two handshake bytes of 1 + 2; frames of N + 2.
        {"esc one byte", DEVICE_ESC, 1, 1, 6 + 3},
        {"esc 25 frames", DEVICE_ESC, 534, 25, 6 + 534 + 50},
        {"zoke 40 records", DEVICE_ZOKE, 1280, 40, 6 + 1280 + 80},
        // Restart, ping, start and erase of 2 each; records of 24 + 1.
        {"orniii one record", DEVICE_ORNIII, 24, 1, 8 + 25},
        {"orniii 200 records", DEVICE_ORNIII, 4800, 200, 8 + 5000},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Only the total and the frame count are filled in, as the sum needs nothing else from the
        // count.
        SFileCount count;
        count.nTotal = c.nTotal;
        count.nFrames = c.nFrames;
        EXPECT_EQ(WireByteTimes(c.nDeviceKind, count), c.nByteTimes);
    }
    // Fixes the line's pace at 1920 byte times a second.
    EXPECT_DOUBLE_EQ(WireSeconds(1920), 1.0);
}

// Ties the two halves together on real files: the wire time in the check must follow from the
// frames and bytes counted in the same pass. The Esc sample gives 6 + 534 + 50 = 590 byte times.
TEST_F(UpdateFileCheckTest, SampleFilesGiveTheirFramesBytesAndWireTime) {
    const SUpdateFileCheck esc = CheckUpdateFile(DEVICE_ESC, SamplePath("demo-esc.kyc"));
    EXPECT_EQ(esc.count.nFrames, 25u);
    EXPECT_EQ(esc.count.nTotal, 24u * 22 + 6);
    EXPECT_EQ(esc.nWireByteTimes, 6u + 24 * 22 + 6 + 2 * 25);
    const SUpdateFileCheck orniii = CheckUpdateFile(DEVICE_ORNIII, SamplePath("orniii-sample.upd"));
    EXPECT_EQ(orniii.count.nFrames, 200u);
    EXPECT_EQ(orniii.nWireByteTimes, 8u + 200 * 25);
}

}  // namespace

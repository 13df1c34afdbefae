// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTempFolder.h"
#include "HugeFile.h"
#include "update/ZokFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the two readers of files made of records that start with their own length: CountZokFile,
// which walks the whole file and adds up the bytes, and CZokFrameSource, which hands out one
// record at a time. The length byte counts itself, so 03 AA BB is one record of 3 and a length of
// 0 can never be right. Tests write bytes through the fixture and compare results, totals and
// frames.
class ZokFileTest : public ::testing::Test {
protected:
    std::string WriteFile(const Bytes& content) {
        // The running number gives every file in a test its own name, so a later one does not
        // overwrite an earlier one.
        return m_dir.Write("f" + std::to_string(m_nFiles++) + ".upd",
                           std::string(content.begin(), content.end()));
    }

    CTempFolder m_dir;
    int m_nFiles = 0;
};

// 0xFF is the largest length a byte can hold; as it counts itself, 254 data bytes follow it.
Bytes LongestRecord() {
    Bytes record(255, 0x5A);
    record[0] = 0xFF;
    return record;
}

TEST_F(ZokFileTest, CountingPassAddsTheLengthBytesAndChecksEveryRecord) {
    struct SCase {
        const char* pszName;
        Bytes content;
        ECountResult result;
        uint64_t nTotal;
    };
    // The total adds length bytes, not bytes present: 01 05 11 22 counts 1 + 5 = 6 although the
    // file has 4 bytes. A zero length adds nothing, so 02 7F 00 01 stops at 2.
    const SCase cases[] = {
        {"03 AA BB", {0x03, 0xAA, 0xBB}, ECountResult::Ok, 3},
        {"01 then 02 7F", {0x01, 0x02, 0x7F}, ECountResult::Ok, 3},
        {"line ends are data", {0x02, 0x0A, 0x03, 0x0D, 0x0A}, ECountResult::Ok, 5},
        {"a record of 255 bytes", LongestRecord(), ECountResult::Ok, 255},
        {"empty file", {}, ECountResult::Empty, 0},
        {"length byte 0, counted up to it", {0x02, 0x7F, 0x00, 0x01}, ECountResult::FormatError, 2},
        {"length byte 0 alone", {0x00}, ECountResult::FormatError, 0},
        {"length byte 0 before good records", {0x00, 0x01, 0x01}, ECountResult::FormatError, 0},
        {"last record cut short", {0x01, 0x05, 0x11, 0x22}, ECountResult::FormatError, 6},
        {"only a length byte", {0x02}, ECountResult::FormatError, 2},
    };
    for (const SCase& c : cases) {
        const SFileCount count = CountZokFile(WriteFile(c.content));
        EXPECT_EQ(count.result, c.result) << c.pszName;
        EXPECT_EQ(count.nTotal, c.nTotal) << c.pszName;
    }
}

// A file of zeros as big as a disk image: its first zero length byte ends the count; the record
// at its end is never reached.
TEST_F(ZokFileTest, CountingPassStopsAtTheFirstBadRecordOfAHugeFile) {
    // One good record of 2 bytes; the hole behind it reads as zeros, so the third byte is the zero
    // length that ends the count.
    const std::string strPath = WriteFile({0x02, 0x7F});
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes, "\x01"));
    const SFileCount count = CountZokFile(strPath);
    EXPECT_EQ(count.result, ECountResult::FormatError);
    EXPECT_EQ(count.nTotal, 2u);
}

TEST_F(ZokFileTest, CountingPassRefusesWhatIsNotARegularFile) {
    // These devices can be opened and read without end, so a count that accepted them might never
    // finish.
    EXPECT_EQ(CountZokFile(std::string("/dev/zero")).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountZokFile(std::string("/dev/urandom")).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountZokFile(m_dir.Path()).result, ECountResult::OpenFailed);
}

TEST_F(ZokFileTest, CountingPassTellsAFileThatCannotBeOpenedOrRead) {
    EXPECT_EQ(CountZokFile(std::string()).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountZokFile(m_dir.FilePath(std::string("missing.upd"))).result,
              ECountResult::OpenFailed);
    // Passes as a regular file and opens, but the first read fails, which tells ReadFailed apart
    // from OpenFailed.
    EXPECT_EQ(CountZokFile(std::string("/proc/self/mem")).result, ECountResult::ReadFailed);
}

TEST_F(ZokFileTest, FrameSourceGivesEveryRecordUnchanged) {
    CZokFrameSource source;
    ASSERT_TRUE(source.Open(WriteFile({0x01, 0x02, 0x7F, 0x03, 0xAA, 0xBB})));
    Bytes frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Bytes({0x01}));
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Bytes({0x02, 0x7F}));
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Bytes({0x03, 0xAA, 0xBB}));
    // The end is reported by a call of its own after the last record, not together with it.
    EXPECT_EQ(source.Next(frame), ENextFrame::End);
}

TEST_F(ZokFileTest, FrameSourceRefusesAZeroLengthAndACutRecord) {
    // The first file has a zero length after a good record; the second promises 4 bytes and has
    // only 3.
    const Bytes files[] = {{0x01, 0x00, 0x01}, {0x01, 0x04, 0x11, 0x22}};
    for (const Bytes& content : files) {
        CZokFrameSource source;
        ASSERT_TRUE(source.Open(WriteFile(content)));
        Bytes frame;
        // The source does not check ahead: the good record comes out before the bad one behind it
        // is noticed.
        ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
        EXPECT_EQ(frame, Bytes({0x01}));
        EXPECT_EQ(source.Next(frame), ENextFrame::FormatError);
    }
}

TEST_F(ZokFileTest, FrameSourceTellsAReadError) {
    CZokFrameSource source;
    // Opening succeeds here; the error shows only when Next reads.
    ASSERT_TRUE(source.Open(std::string("/proc/self/mem")));
    Bytes frame;
    EXPECT_EQ(source.Next(frame), ENextFrame::ReadError);
}

}  // namespace

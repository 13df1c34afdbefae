// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CTempFolder.h"
#include "FileBytes.h"

#include <string>
#include <vector>

#include "HugeFile.h"
#include "update/KycFile.h"

namespace {

class KycFileTest : public ::testing::Test {
protected:
    std::string WriteFile(const std::string& content) {
        return m_dir.Write("f" + std::to_string(m_nFiles++) + ".kyc", content);
    }

    CTempFolder m_dir;
    int m_nFiles = 0;
};

std::string Bytes(std::initializer_list<uint8_t> bytes) {
    std::string result;
    for (const uint8_t nByte : bytes) {
        result.push_back(static_cast<char>(nByte));
    }
    return result;
}

std::vector<uint8_t> Frame(std::initializer_list<uint8_t> bytes) {
    return std::vector<uint8_t>(bytes);
}

TEST(HexCharToNibble, AcceptsDigitsAndCapitalsOnlyAndLeavesValueOnFailure) {
    const std::pair<char16_t, int> cases[] = {
        {u'0', 0},  {u'9', 9},   {u'A', 10},  {u'F', 15},      {u'a', -1},
        {u'f', -1}, {u'G', -1},  {u'/', -1},  {u':', -1},      {u'@', -1},
        {u' ', -1}, {u'\0', -1}, {u'\r', -1}, {u'\uFF21', -1},  // a full-width capital A
    };
    for (const auto& [ch, nExpected] : cases) {
        uint8_t nValue = 0x77;
        const bool bOk = HexCharToNibble(ch, nValue);
        EXPECT_EQ(bOk, nExpected >= 0) << static_cast<int>(ch);
        EXPECT_EQ(nValue, bOk ? nExpected : 0x77) << static_cast<int>(ch);
    }
}

TEST(DecodeKycLine, BuildsTheFrameOfAWellFormedLine) {
    std::vector<uint8_t> frame;
    ASSERT_TRUE(DecodeKycLine(":", frame));
    EXPECT_EQ(frame, Frame({0x3A}));
    ASSERT_TRUE(DecodeKycLine(":1A2B", frame));
    EXPECT_EQ(frame, Frame({0x3A, 0x1A, 0x2B}));
    ASSERT_TRUE(DecodeKycLine(":00FF9C", frame));
    EXPECT_EQ(frame, Frame({0x3A, 0x00, 0xFF, 0x9C}));
}

TEST(DecodeKycLine, RejectsEveryLineOutsideTheRecordSyntax) {
    const std::string longest = ":" + std::string(kMaxKycLineChars - 1, 'A');
    std::vector<uint8_t> frame;
    ASSERT_TRUE(DecodeKycLine(longest, frame));
    EXPECT_EQ(frame.size(), 128u);

    const std::string bad[] = {
        "",
        "1A2B",
        ":1a2b",
        ":1A2",
        " :1A",
        ":1A ",
        ":1A\r",
        ":1A\t2B",
        ":1G",
        "::",
        "\xEF\xBB\xBF:1A",
        longest + "AA",  // 256 characters and one more pair
    };
    for (const std::string& line : bad) {
        EXPECT_FALSE(DecodeKycLine(line, frame)) << line;
    }
}

TEST(KycLineWeight, IsHalfTheLengthRoundedUp) {
    EXPECT_EQ(KycLineWeight(""), 0u);
    EXPECT_EQ(KycLineWeight(":"), 1u);
    EXPECT_EQ(KycLineWeight(":1A2"), 2u);
    EXPECT_EQ(KycLineWeight(":1A2B"), 3u);
}

TEST_F(KycFileTest, ReaderSplitsAtLineFeedAndCarriageReturnLineFeed) {
    struct SCase {
        std::string content;
        std::vector<std::string> lines;
    };
    const SCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\rb\n", {"a\rb"}},
        {"a\r", {"a\r"}},
        {"a\r\r\n", {"a\r"}},
    };
    for (const SCase& c : cases) {
        CKycLineReader reader;
        ASSERT_TRUE(reader.Open(WriteFile(c.content)));
        std::vector<std::string> lines;
        std::string line;
        while (reader.ReadLine(line) == ELineRead::Line) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << c.content;
        EXPECT_EQ(reader.ReadLine(line), ELineRead::End);
    }
}

TEST_F(KycFileTest, ReaderKeepsLinesWholeAcrossItsBufferAndCutsOverlongOnes) {
    std::string content;
    for (int i = 0; i < 1000; ++i) {
        content += ":0102030405060708090A\r\n";
    }
    content += ":" + std::string(100000, 'A') + "\n:\n";
    CKycLineReader reader;
    ASSERT_TRUE(reader.Open(WriteFile(content)));
    std::string line;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(reader.ReadLine(line), ELineRead::Line);
        ASSERT_EQ(line, ":0102030405060708090A");
    }
    ASSERT_EQ(reader.ReadLine(line), ELineRead::TooLong);
    EXPECT_GT(line.size(), kMaxKycLineChars);
    EXPECT_LT(line.size(), 300);
}

TEST_F(KycFileTest, ReaderTellsTheLongestLinesApartFromTooLongOnes) {
    const std::string longest = ":" + std::string(kMaxKycLineChars - 1, 'A');
    struct SCase {
        std::string content;
        ELineRead read;
    };
    const SCase cases[] = {
        {longest + "\n", ELineRead::Line},
        {longest + "\r\n", ELineRead::Line},
        {longest + "AA\n", ELineRead::Line},
        {longest + "AAA", ELineRead::TooLong},
    };
    for (const SCase& c : cases) {
        CKycLineReader reader;
        ASSERT_TRUE(reader.Open(WriteFile(c.content)));
        std::string line;
        EXPECT_EQ(reader.ReadLine(line), c.read) << c.content.size();
    }
}

TEST_F(KycFileTest, CountingPassWeighsEveryLineAndChecksEachOne) {
    struct SCase {
        const char* pszName;
        std::string content;
        ECountResult result;
        uint64_t nTotal;
    };
    const std::string longest = ":" + std::string(kMaxKycLineChars - 1, '7');
    const SCase cases[] = {
        {"lone colon", ":", ECountResult::Ok, 1},
        {"1A2B", ":1A2B", ECountResult::Ok, 3},
        {"one line end after the last record", ":1A2B\r\n:00\r\n", ECountResult::Ok, 5},
        {"255 characters", longest + "\n", ECountResult::Ok, 128},
        {"empty file", "", ECountResult::Empty, 0},
        {"only line ends", "\n\r\n\n", ECountResult::Empty, 0},
        {"small letters, counted up to them", ":00\n:1a2b\n:00\n", ECountResult::FormatError, 5},
        {"odd number of digits", ":1A2", ECountResult::FormatError, 2},
        {"empty last line", ":00\n:01\n\n", ECountResult::FormatError, 4},
        {"empty line between records", ":00\n\n:01", ECountResult::FormatError, 4},
        {"byte-order mark", "\xEF\xBB\xBF:00\n", ECountResult::FormatError, 3},
        {"256 characters", longest + "7\n", ECountResult::FormatError, 128},
        {"no colon", "1A2B\n", ECountResult::FormatError, 2},
        {"blank at the end", ":1A2B \n", ECountResult::FormatError, 3},
        {"carriage return alone", ":1A\r:2B\n", ECountResult::FormatError, 4},
        {"empty lines before a bad one", "\n\n1A\n:00\n", ECountResult::FormatError, 1},
        {"a line that never ends", std::string(100000, 'A'), ECountResult::FormatError, 129},
    };
    for (const SCase& c : cases) {
        const SFileCount count = CountKycFile(WriteFile(c.content));
        EXPECT_EQ(count.result, c.result) << c.pszName;
        EXPECT_EQ(count.nTotal, c.nTotal) << c.pszName;
    }
}

// A file of zeros as big as a disk image: one endless bad line, refused where it passes the
// limit; the record behind it is never reached.
TEST_F(KycFileTest, CountingPassStopsAtTheFirstBadLineOfAHugeFile) {
    const std::string strPath = WriteFile(":00\n");
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes, "\n:00\n"));
    const SFileCount count = CountKycFile(strPath);
    EXPECT_EQ(count.result, ECountResult::FormatError);
    EXPECT_EQ(count.nTotal, 2u + 129u);
}

TEST_F(KycFileTest, CountingPassRefusesWhatIsNotARegularFile) {
    EXPECT_EQ(CountKycFile(std::string("/dev/zero")).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountKycFile(std::string("/dev/urandom")).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountKycFile(m_dir.Path()).result, ECountResult::OpenFailed);
}

TEST_F(KycFileTest, CountingPassTellsAFileThatCannotBeOpenedOrRead) {
    EXPECT_EQ(CountKycFile(std::string()).result, ECountResult::OpenFailed);
    EXPECT_EQ(CountKycFile(m_dir.FilePath(std::string("missing.kyc"))).result,
              ECountResult::OpenFailed);
    // Opens like a file, but reading its start fails with an I/O error.
    EXPECT_EQ(CountKycFile(std::string("/proc/self/mem")).result, ECountResult::ReadFailed);
}

TEST_F(KycFileTest, FrameSourceGivesOneFrameALineAndStopsAtABadLine) {
    CKycFrameSource source;
    ASSERT_TRUE(source.Open(WriteFile(":\r\n:1A2B\n:1a2b\n:00\n")));
    std::vector<uint8_t> frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Frame({0x3A}));
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Frame({0x3A, 0x1A, 0x2B}));
    EXPECT_EQ(source.Next(frame), ENextFrame::FormatError);
}

TEST_F(KycFileTest, FrameSourceEndsAfterTheLastLineAndReadsAgainWhenReopened) {
    const std::string strPath = WriteFile(Bytes({':', '0', '1', '\n', ':', 'F', 'F'}));
    CKycFrameSource source;
    for (int nPass = 0; nPass < 2; ++nPass) {
        ASSERT_TRUE(source.Open(strPath));
        std::vector<uint8_t> frame;
        ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
        EXPECT_EQ(frame, Frame({0x3A, 0x01}));
        ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
        EXPECT_EQ(frame, Frame({0x3A, 0xFF}));
        EXPECT_EQ(source.Next(frame), ENextFrame::End);
        source.Close();
    }
    EXPECT_FALSE(source.Open(std::string()));
}

TEST_F(KycFileTest, FrameSourceTellsAReadError) {
    CKycFrameSource source;
    ASSERT_TRUE(source.Open(std::string("/proc/self/mem")));
    std::vector<uint8_t> frame;
    EXPECT_EQ(source.Next(frame), ENextFrame::ReadError);
}

}  // namespace

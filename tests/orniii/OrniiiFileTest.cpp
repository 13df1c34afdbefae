// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <vector>

#include "TempFiles.h"
#include "app/MessageTexts.h"
#include "update/OrniiiFile.h"

namespace {

struct SLengthCase {
    uint64_t nLength;
    std::optional<QStringView> expected;
};

// Lengths past 32 bits matter: the length is taken as a 64-bit number and must not be cut.
const SLengthCase kLengthCases[] = {
    {0, msg::kOrniiiFileIsEmpty},
    {1, msg::kInvalidUpgradeFile},
    {23, msg::kInvalidUpgradeFile},
    {24, std::nullopt},
    {25, msg::kInvalidUpgradeFile},
    {48, std::nullopt},
    {4800, std::nullopt},
    {4294967296ull, msg::kInvalidUpgradeFile},
    {4294967296ull * 24, std::nullopt},
    {4294967296ull * 24 + 8, msg::kInvalidUpgradeFile},
};

}  // namespace

TEST(OrniiiFile, LengthMustBeWholeRecordsAndNotEmpty) {
    for (const SLengthCase& c : kLengthCases) {
        SCOPED_TRACE(c.nLength);
        const std::optional<QStringView> result = CheckOrniiiFileLength(c.nLength);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(result->toString(), c.expected->toString());
        }
    }
}

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Record(uint8_t nFill) {
    return Bytes(kOrniiiRecordBytes, nFill);
}

class OrniiiRecordSourceTest : public ::testing::Test {
protected:
    CTempFiles m_files;
};

TEST_F(OrniiiRecordSourceTest, CountingPassTakesTheLengthAndItsTexts) {
    struct SCase {
        const char* pszName;
        qsizetype nLength;
        ECountResult result;
        uint64_t nTotal;
        std::optional<QStringView> text;
    };
    const SCase cases[] = {
        {"one record", 24, ECountResult::Ok, 24, std::nullopt},
        {"two hundred records", 4800, ECountResult::Ok, 4800, std::nullopt},
        {"empty", 0, ECountResult::Empty, 0, msg::kOrniiiFileIsEmpty},
        {"one byte too many", 25, ECountResult::FormatError, 25, msg::kInvalidUpgradeFile},
        {"short of a record", 23, ECountResult::FormatError, 23, msg::kInvalidUpgradeFile},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        COrniiiRecordSource source;
        const SFileCount count = source.Count(m_files.Write(QByteArray(c.nLength, '\x5A')));
        EXPECT_EQ(count.result, c.result);
        EXPECT_EQ(count.nTotal, c.nTotal);
        EXPECT_EQ(OrniiiCountFailureText(count.result), c.text);
    }
}

TEST_F(OrniiiRecordSourceTest, WhatDoesNotOpenIsToldAsAFileThatCannotBeRead) {
    const QString paths[] = {QString(), m_files.FilePath(QStringLiteral("missing.upd")),
                             m_files.Folder(), QStringLiteral("/dev/zero")};
    for (const QString& strPath : paths) {
        SCOPED_TRACE(strPath.toStdString());
        COrniiiRecordSource source;
        const SFileCount count = source.Count(strPath);
        EXPECT_EQ(count.result, ECountResult::OpenFailed);
        EXPECT_EQ(OrniiiCountFailureText(count.result), msg::kFailedToReadFile);
    }
}

TEST_F(OrniiiRecordSourceTest, GivesEveryRecordAsItStandsThenTheEnd) {
    const Bytes first = Record(0x11);
    const Bytes second = Record(0x22);
    QByteArray content;
    content.append(reinterpret_cast<const char*>(first.data()), kOrniiiRecordBytes);
    content.append(reinterpret_cast<const char*>(second.data()), kOrniiiRecordBytes);
    COrniiiRecordSource source;
    const QString strPath = m_files.Write(content);
    ASSERT_EQ(source.Count(strPath).result, ECountResult::Ok);
    ASSERT_TRUE(source.Open(strPath));
    Bytes frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, first);
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, second);
    EXPECT_EQ(source.Next(frame), ENextFrame::End);
}

// The records sent are read from the file that was measured, even when another file has taken
// its name since; what that file does meanwhile is seen as it happens.
TEST_F(OrniiiRecordSourceTest, ReadsTheFileItCountedAsItStandsWhenRead) {
    const QString strPath = m_files.Write(QByteArray(48, '\x11'));
    COrniiiRecordSource source;
    ASSERT_EQ(source.Count(strPath).nTotal, 48u);
    const QString strOther = m_files.Write(QByteArray(24, '\x33'));
    QFile counted(strPath);
    ASSERT_TRUE(counted.open(QIODevice::ReadWrite));
    ASSERT_TRUE(QFile::remove(strPath));
    ASSERT_TRUE(QFile::rename(strOther, strPath));
    ASSERT_TRUE(source.Open(strPath));
    Bytes frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, Record(0x11));
    ASSERT_TRUE(counted.resize(30));
    EXPECT_EQ(source.Next(frame), ENextFrame::FormatError);
    EXPECT_EQ(frame.size(), 6u);
}

TEST_F(OrniiiRecordSourceTest, TellsAReadError) {
    COrniiiRecordSource source;
    ASSERT_TRUE(source.Open(QStringLiteral("/proc/self/mem")));
    Bytes frame;
    EXPECT_EQ(source.Next(frame), ENextFrame::ReadError);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrniiiRecordSourceTest.h"
#include "ui/MessageTexts.h"
#include "update/OrniiiFile.h"

namespace {

struct SLengthCase {
    uint64_t nLength;
    std::optional<std::string_view> expected;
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
        const std::optional<std::string_view> result = CheckOrniiiFileLength(c.nLength);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (result) {
            EXPECT_EQ(*result, *c.expected);
        }
    }
}

namespace {

TEST_F(OrniiiRecordSourceTest, CountingPassTakesTheLengthAndItsTexts) {
    struct SCase {
        const char* pszName;
        size_t nLength;
        ECountResult result;
        uint64_t nTotal;
        std::optional<std::string_view> text;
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
        const SFileCount count = source.Count(m_files.Write(std::string(c.nLength, '\x5A')));
        EXPECT_EQ(count.result, c.result);
        EXPECT_EQ(count.nTotal, c.nTotal);
        EXPECT_EQ(OrniiiCountFailureText(count.result), c.text);
    }
}

TEST_F(OrniiiRecordSourceTest, WhatDoesNotOpenIsToldAsAFileThatCannotBeRead) {
    const std::string paths[] = {std::string(), m_files.FilePath(std::string("missing.upd")),
                                 m_files.Folder(), std::string("/dev/zero")};
    for (const std::string& strPath : paths) {
        SCOPED_TRACE(strPath);
        COrniiiRecordSource source;
        const SFileCount count = source.Count(strPath);
        EXPECT_EQ(count.result, ECountResult::OpenFailed);
        EXPECT_EQ(OrniiiCountFailureText(count.result), msg::kFailedToReadFile);
    }
}

TEST_F(OrniiiRecordSourceTest, GivesEveryRecordAsItStandsThenTheEnd) {
    const Bytes first = Record(0x11);
    const Bytes second = Record(0x22);
    std::string content;
    content.append(reinterpret_cast<const char*>(first.data()), kOrniiiRecordBytes);
    content.append(reinterpret_cast<const char*>(second.data()), kOrniiiRecordBytes);
    COrniiiRecordSource source;
    const std::string strPath = m_files.Write(content);
    ASSERT_EQ(source.Count(strPath).result, ECountResult::Ok);
    ASSERT_TRUE(source.Open(strPath));
    Bytes frame;
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, first);
    ASSERT_EQ(source.Next(frame), ENextFrame::Frame);
    EXPECT_EQ(frame, second);
    EXPECT_EQ(source.Next(frame), ENextFrame::End);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ui/Utf16Units.h"

namespace {

TEST(Utf16Units, CountACharacterBeyondTheBmpTwice) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("字字"), 2u);
    EXPECT_EQ(Utf16Length("a\U0001F600"), 3u);
    EXPECT_EQ(Utf16Length("\xFF\xFE"), 2u) << "bytes that are no UTF-8 count one each";
}

TEST(Utf16Units, CutNeverInsideACharacter) {
    EXPECT_EQ(Utf16Left("a\U0001F600b", 1), "a");
    EXPECT_EQ(Utf16Left("a\U0001F600b", 2), "a");
    EXPECT_EQ(Utf16Left("a\U0001F600b", 3), "a\U0001F600");
    EXPECT_EQ(Utf16Left("字字字", 2), "字字");
    EXPECT_EQ(Utf16Left("ab", 9), "ab");
}

TEST(Utf16Units, DecodeUtf16LeWithPairsAndStrayUnits) {
    EXPECT_EQ(Utf16LeToUtf8(std::string("A\0\x57\x5B", 4)), "A字");
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x3D\xD8\x00\xDE", 4)), "\U0001F600");
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x3D\xD8", 2)), "\uFFFD");
    EXPECT_EQ(Utf16LeToUtf8(std::string("A\0B", 3)), "A\uFFFD");
}

}  // namespace

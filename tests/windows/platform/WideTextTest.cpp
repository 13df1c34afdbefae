// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/win32/WideText.h"

namespace {

// Holds one text in both encodings, and the parameterized test converts each form and expects the
// other. Malformed input has a test of its own, as it cannot come back unchanged.
struct SWideCase {
    const char* szName;
    std::string utf8;
    std::wstring utf16;
};

class WideText : public ::testing::TestWithParam<SWideCase> {};

TEST_P(WideText, ConvertsBothWays) {
    EXPECT_EQ(ToWide(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(ToUtf8(GetParam().utf16), GetParam().utf8);
}

// Beyond the basic plane one character is four UTF-8 bytes but two UTF-16 units. InnerZero passes
// its length of 3, without which the text would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, WideText,
    ::testing::Values(SWideCase{"Empty", "", L""}, SWideCase{"Ascii", "ascii", L"ascii"},
                      SWideCase{"Japanese", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                                L"\u65E5\u672C\u8A9E"},
                      SWideCase{"Latin", "caf\xC3\xA9", L"caf\u00E9"},
                      SWideCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", L"\xD83D\xDE00"},
                      SWideCase{"InnerZero", std::string("a\0b", 3), std::wstring(L"a\0b", 3)}),
    [](const auto& info) { return std::string(info.param.szName); });

TEST(WideText, AMalformedSequenceBecomesTheReplacementCharacter) {
    // The lone E9 opens a longer sequence that never comes, and D800 lacks its second half; each
    // becomes one U+FFFD, and the y after it survives.
    EXPECT_EQ(ToWide("caf\xE9"), L"caf\uFFFD");
    EXPECT_EQ(ToUtf8(std::wstring(L"x\xD800y")), "x\xEF\xBF\xBDy");
}

}  // namespace

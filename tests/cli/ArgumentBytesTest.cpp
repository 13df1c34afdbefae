// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "cli/ArgumentBytes.h"

namespace {

// Checks how the raw bytes of an argument are judged as UTF-8 and turned into text that can be
// shown. Each row of kWordCases holds the bytes, the expected verdict and the expected text, and
// the one parameterized test runs both IsValidUtf8 and ShownArgument on it.
struct SWordCase {
    const char* pName;
    std::string bytes;
    bool bUtf8;
    // What the word shows as: each byte outside a valid sequence a replacement character.
    std::string shown;
};

class ArgumentBytes : public ::testing::TestWithParam<SWordCase> {};

TEST_P(ArgumentBytes, ValidTextShowsAsItselfAndEveryOtherByteAsAReplacement) {
    const SWordCase& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bUtf8);
    EXPECT_EQ(ShownArgument(c.bytes), c.shown);
}

// The replacement character is \xef\xbf\xbd, one per bad byte and not one per broken sequence: the
// three bytes of EncodedSurrogate give three, while the z after a cut sequence stays.
const SWordCase kWordCases[] = {
    {"Empty", "", true, ""},
    {"Ascii", "demo-esc.kyc", true, "demo-esc.kyc"},
    {"TwoAndThreeByteLetters", "caf\xc3\xa9 \xe5\xad\x97", true, "caf\xc3\xa9 \xe5\xad\x97"},
    {"FourByteLetter", "\xf0\x9f\x98\x80.upd", true, "\xf0\x9f\x98\x80.upd"},
    {"Latin1Letter", "caf\xe9.kyc", false, "caf\xef\xbf\xbd.kyc"},
    {"StrayContinuation", "\x80x", false, "\xef\xbf\xbdx"},
    {"Overlong", "\xc0\xaf", false, "\xef\xbf\xbd\xef\xbf\xbd"},
    {"EncodedSurrogate", "\xed\xa0\x80", false, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    {"BeyondUnicode", "\xf4\x90\x80\x80", false,
     "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
    {"CutAtTheEnd", "a\xe2\x82", false, "a\xef\xbf\xbd\xef\xbf\xbd"},
    {"CutBeforeALetter", "\xe2\x82z", false, "\xef\xbf\xbd\xef\xbf\xbdz"},
};

// GoogleTest needs unique names without blanks, so each pName is a single word.
std::string WordName(const ::testing::TestParamInfo<SWordCase>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(Words, ArgumentBytes, ::testing::ValuesIn(kWordCases), WordName);

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/ArgumentBytes.h"

namespace {

struct SWordCase {
    const char* pName;
    QByteArray bytes;
    // What the word reads as, escapes written as U+DC80 + byte.
    std::u16string shown;
};

class ArgumentBytes : public ::testing::TestWithParam<SWordCase> {};

TEST_P(ArgumentBytes, DecodesValidTextAsItselfAndEveryOtherByteAsItsEscape) {
    const SWordCase& c = GetParam();
    const QString strWord = DecodeArgument(c.bytes);
    EXPECT_EQ(strWord, QString::fromStdU16String(c.shown));
    EXPECT_EQ(EncodeArgument(strWord), c.bytes);
}

const SWordCase kWordCases[] = {
    {"Empty", QByteArray(), u""},
    {"Ascii", "demo-esc.kyc", u"demo-esc.kyc"},
    {"TwoAndThreeByteLetters", "caf\xc3\xa9 \xe5\xad\x97", u"caf\u00e9 \u5b57"},
    {"FourByteLetter", "\xf0\x9f\x98\x80.upd", u"\U0001F600.upd"},
    {"Latin1Letter", "caf\xe9.kyc", u"caf\xdce9.kyc"},
    {"StrayContinuation", "\x80x", u"\xdc80x"},
    {"Overlong", "\xc0\xaf", u"\xdcc0\xdcaf"},
    {"EncodedSurrogate", "\xed\xa0\x80", u"\xdced\xdca0\xdc80"},
    {"BeyondUnicode", "\xf4\x90\x80\x80", u"\xdcf4\xdc90\xdc80\xdc80"},
    {"CutAtTheEnd", "a\xe2\x82", u"a\xdce2\xdc82"},
    {"CutBeforeALetter", "\xe2\x82z", u"\xdce2\xdc82z"},
};

std::string WordName(const ::testing::TestParamInfo<SWordCase>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(Words, ArgumentBytes, ::testing::ValuesIn(kWordCases), WordName);

TEST(ArgumentBytesShown, ShowsBytesThatAreNoTextAsReplacementCharacters) {
    EXPECT_EQ(ShownArgument(DecodeArgument("caf\xe9.kyc")), QString::fromUtf16(u"caf\ufffd.kyc"));
    EXPECT_EQ(ShownArgument(DecodeArgument("caf\xc3\xa9")), QString::fromUtf16(u"caf\u00e9"));
}

TEST(ArgumentBytesLine, ReadsEveryWordAfterTheProgramName) {
    char program[] = "kelvoran-update-cli";
    char file[] = "caf\xe9.kyc";
    char family[] = "--family";
    char* argv[] = {program, family, file, nullptr};
    EXPECT_EQ(CommandLineArguments(3, argv),
              QStringList({"--family", QString::fromStdU16String(u"caf\xdce9.kyc")}));
}

}  // namespace

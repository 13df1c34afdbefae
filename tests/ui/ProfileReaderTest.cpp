// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CTempFolder.h"
#include "TextBytes.h"

#include "ui/ProfileReader.h"

namespace {

struct SLookupCase {
    const char* szName;
    const char* szProfile;
    const char* szSection;
    const char* szKey;
    std::optional<std::string> expected;
};

void PrintTo(const SLookupCase& c, std::ostream* os) {
    *os << c.szName;
}

const SLookupCase kLookupCases[] = {
    {"PlainPair", "[Lab]\nUpdate=Go\n", "Lab", "Update", "Go"},
    {"SectionNameWithoutCase", "[lAB]\nUpdate=Go\n", "Lab", "Update", "Go"},
    {"KeyNameWithoutCase", "[Lab]\nUPDATE=Go\n", "Lab", "update", "Go"},
    {"BlanksAroundEverything", "  [ Lab ]  \n \t Update \t=  Go on \t\n", "Lab", "Update", "Go on"},
    {"DoubleQuotesRemoved", "[Lab]\nUpdate=\"  Go  \"\n", "Lab", "Update", "  Go  "},
    {"SingleQuotesRemoved", "[Lab]\nUpdate='Go'\n", "Lab", "Update", "Go"},
    {"OnlyOnePairOfQuotesRemoved", "[Lab]\nUpdate=\"\"Go\"\"\n", "Lab", "Update", "\"Go\""},
    {"MismatchedQuotesKept", "[Lab]\nUpdate=\"Go'\n", "Lab", "Update", "\"Go'"},
    {"LoneQuoteKept", "[Lab]\nUpdate=\"\n", "Lab", "Update", "\""},
    {"EmptyValue", "[Lab]\nUpdate=\n", "Lab", "Update", ""},
    {"EqualsSignInValue", "[Lab]\nUpdate=a=b\n", "Lab", "Update", "a=b"},
    {"CommentLineSkipped", "[Lab]\n;Update=Old\nUpdate=New\n", "Lab", "Update", "New"},
    {"IndentedCommentSkipped", "[Lab]\n   ;Update=Old\n", "Lab", "Update", std::nullopt},
    {"FirstKeyWins", "[Lab]\nUpdate=First\nupdate=Second\n", "Lab", "Update", "First"},
    {"FirstSectionWins", "[Lab]\nOther=1\n[Lab]\nUpdate=Late\n", "Lab", "Update", std::nullopt},
    {"KeyInOtherSection", "[Lib]\nUpdate=Go\n", "Lab", "Update", std::nullopt},
    {"KeyAfterOtherSection", "[Lab]\nA=1\n[Lib]\nUpdate=Go\n", "Lab", "Update", std::nullopt},
    {"KeyBeforeAnySection", "Update=Go\n[Lab]\n", "Lab", "Update", std::nullopt},
    {"LineWithoutEqualsSign", "[Lab]\nUpdate\n", "Lab", "Update", std::nullopt},
    {"KeyWithoutEqualsSignComesFirst", "[Lab]\nUpdate\nUpdate=Go\n", "Lab", "Update", std::nullopt},
    {"OtherLineWithoutEqualsSign", "[Lab]\nnoise\nUpdate=Go\n", "Lab", "Update", "Go"},
    {"HeaderWithoutClosingBracket", "[Lab]\n[Lib\nUpdate=Go\n", "Lab", "Update", "Go"},
    {"EmptySectionName", "[]\nUpdate=Go\n", "", "Update", "Go"},
    {"CarriageReturnLineEnds", "[Lab]\r\nUpdate=Go\r\nCLOSE=Bye\r\n", "Lab", "Update", "Go"},
    {"LastLineWithoutEnd", "[Lab]\nUpdate=Go", "Lab", "Update", "Go"},
    {"PrefixOfKeyIsNoMatch", "[Lab]\nUpdateRoutine=R\n", "Lab", "Update", std::nullopt},
    {"EmptyProfile", "", "Lab", "Update", std::nullopt},
};

class ProfileLookup : public ::testing::TestWithParam<SLookupCase> {};

TEST_P(ProfileLookup, FindsTheValueByTheProfileRules) {
    const SLookupCase& c = GetParam();
    EXPECT_EQ(FindProfileValue(c.szProfile, c.szSection, c.szKey), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.szName); });

const std::string kJapanese = "アップデート";
constexpr std::u16string_view kJapaneseUtf16 = u"アップデート";

std::vector<uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(ProfileDecoding, ReadsUtf8WithAndWithoutMarkAndUtf16LeWithMark) {
    EXPECT_EQ(DecodeProfileBytes(BytesOf(kJapanese)), kJapanese);
    EXPECT_EQ(DecodeProfileBytes(BytesOf("\xEF\xBB\xBF" + kJapanese)), kJapanese);
    EXPECT_EQ(DecodeProfileBytes(BytesOf(Utf16LeWithMark(kJapaneseUtf16))), kJapanese);
}

class ProfileFile : public ::testing::Test {
protected:
    std::string Write(std::string_view bytes) { return m_dir.Write("test.ini", bytes); }
    CTempFolder m_dir;
};

TEST_F(ProfileFile, MissingFileGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileString("Lab", "Update", "df", m_dir.FilePath("absent.ini")), "df");
}

TEST_F(ProfileFile, MissingKeyGivesTheDefault) {
    const std::string strPath = Write("[Lab]\nCLOSE=x\n");
    EXPECT_EQ(GetPrivateProfileString("Lab", "Update", "df", strPath), "df");
}

TEST_F(ProfileFile, LongValueIsCutTo259Characters) {
    const std::string strPath = Write("[Lab]\nDLG_CAPTION=" + Repeated(300, "字") + "\n");
    EXPECT_EQ(GetPrivateProfileString("Lab", "DLG_CAPTION", "df", strPath), Repeated(259, "字"));
}

TEST_F(ProfileFile, ValueOf259CharactersIsKeptWhole) {
    const std::string strValue(259, 'x');
    const std::string strPath = Write("[Lab]\nDLG_CAPTION=" + strValue + "\n");
    EXPECT_EQ(GetPrivateProfileString("Lab", "DLG_CAPTION", "df", strPath), strValue);
}

TEST_F(ProfileFile, Utf16LeFileWithMark) {
    const std::u16string text = u"[Lab]\r\nUpdate=" + std::u16string(kJapaneseUtf16) + u"\r\n";
    EXPECT_EQ(GetPrivateProfileString("Lab", "Update", "df", Write(Utf16LeWithMark(text))),
              kJapanese);
}

TEST_F(ProfileFile, Utf8FileWithMarkBeforeTheFirstSection) {
    const std::string strPath = Write("\xEF\xBB\xBF[Lab]\nUpdate=" + kJapanese + "\n");
    EXPECT_EQ(GetPrivateProfileString("Lab", "Update", "df", strPath), kJapanese);
}

}  // namespace

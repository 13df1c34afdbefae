// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "ui/ProfileReader.h"

namespace {

struct SLookupCase {
    const char* szName;
    const char* szProfile;
    const char* szSection;
    const char* szKey;
    std::optional<QString> expected;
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
    EXPECT_EQ(FindProfileValue(QString::fromUtf8(c.szProfile), QString::fromUtf8(c.szSection),
                               QString::fromUtf8(c.szKey)),
              c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileLookup, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.szName); });

const QString kJapanese = QStringLiteral("アップデート");

TEST(ProfileDecoding, ReadsUtf8WithAndWithoutMarkAndUtf16LeWithMark) {
    const QByteArray utf8 = kJapanese.toUtf8();
    EXPECT_EQ(DecodeProfileBytes(utf8), kJapanese);
    EXPECT_EQ(DecodeProfileBytes(QByteArray("\xEF\xBB\xBF") + utf8), kJapanese);

    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar ch : kJapanese) {
        utf16.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    }
    EXPECT_EQ(DecodeProfileBytes(utf16), kJapanese);
}

class ProfileFile : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes) {
        const QString strPath = m_dir.filePath("test.ini");
        QFile file(strPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return strPath;
    }
    QTemporaryDir m_dir;
};

TEST_F(ProfileFile, MissingFileGivesTheDefault) {
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"Update", "df", m_dir.filePath("absent.ini")), "df");
}

TEST_F(ProfileFile, MissingKeyGivesTheDefault) {
    const QString strPath = Write("[Lab]\nCLOSE=x\n");
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"Update", "df", strPath), "df");
}

TEST_F(ProfileFile, LongValueIsCutTo259Characters) {
    const QString strLong(300, u'字');
    const QString strPath = Write("[Lab]\nDLG_CAPTION=" + strLong.toUtf8() + "\n");
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"DLG_CAPTION", "df", strPath), strLong.left(259));
}

TEST_F(ProfileFile, ValueOf259CharactersIsKeptWhole) {
    const QString strValue(259, u'x');
    const QString strPath = Write("[Lab]\nDLG_CAPTION=" + strValue.toUtf8() + "\n");
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"DLG_CAPTION", "df", strPath), strValue);
}

TEST_F(ProfileFile, Utf16LeFileWithMark) {
    const QString strText = "[Lab]\r\nUpdate=" + kJapanese + "\r\n";
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(strText.utf16()), strText.size() * 2);
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"Update", "df", Write(bytes)), kJapanese);
}

TEST_F(ProfileFile, Utf8FileWithMarkBeforeTheFirstSection) {
    const QString strPath = Write("\xEF\xBB\xBF[Lab]\nUpdate=" + kJapanese.toUtf8() + "\n");
    EXPECT_EQ(GetPrivateProfileString(u"Lab", u"Update", "df", strPath), kJapanese);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <utility>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "CLanguageSettingScope.h"
#include "CRecordingHost.h"
#include "Fifo.h"
#include "HugeFile.h"
#include "QtText.h"
#include "ShippedTexts.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "platform/LanguageSetting.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadUiTexts.h"
#include "ui/UiTextTable.h"

namespace {

// A JapHugm.ini in which every key reads "J:<key>".
QByteArray FullTextFile() {
    QByteArray bytes = "[Lab]\n";
    for (const SUiTextEntry& entry : UiTextEntries()) {
        bytes += QStr(entry.strKey).toUtf8() + "=J:" + QStr(entry.strKey).toUtf8() + "\n";
    }
    return bytes;
}

void WriteFile(const QString& strPath, const QByteArray& bytes) {
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void ExpectEnglish(const SUiTexts& texts) {
    for (const SUiTextEntry& entry : UiTextEntries()) {
        const std::string strExpected = entry.strKey == "DLG_CAPTION"
                                            ? "Kelvoran Update Tool V1.0.9"
                                            : std::string(entry.strEnglish);
        EXPECT_EQ(texts.*entry.pText, strExpected) << entry.strKey;
    }
}

void ExpectFromFullFile(const SUiTexts& texts) {
    for (const SUiTextEntry& entry : UiTextEntries()) {
        std::string strExpected = "J:" + std::string(entry.strKey);
        if (entry.strKey == "DLG_CAPTION") {
            strExpected += " V1.0.9";
        }
        EXPECT_EQ(texts.*entry.pText, strExpected) << entry.strKey;
    }
}

// The language setting as it is stored, with the language it must select.
struct SSettingCase {
    const char* szName;
    std::function<std::optional<std::string>()> value;
    bool bJapanese;
};

void PrintTo(const SSettingCase& c, std::ostream* os) {
    *os << c.szName;
}

QString Padded(qsizetype nSize) {
    QString strValue = QStringLiteral("Japanese");
    strValue.append(QChar(u'\0'));
    return strValue.leftJustified(nSize, u'x');
}

const SSettingCase kSettingCases[] = {
    {"Exact", [] { return std::optional<std::string>("Japanese"); }, true},
    {"LowerCase", [] { return std::optional<std::string>("japanese"); }, false},
    {"UpperCase", [] { return std::optional<std::string>("JAPANESE"); }, false},
    {"TrailingBlank", [] { return std::optional<std::string>("Japanese "); }, false},
    {"LeadingBlank", [] { return std::optional<std::string>(" Japanese"); }, false},
    {"MoreCharacters", [] { return std::optional<std::string>("Japanese2"); }, false},
    {"Empty", [] { return std::optional<std::string>(""); }, false},
    {"EnglishWord", [] { return std::optional<std::string>("English"); }, false},
    // The stored text ends at its first zero; the whole value must still fit.
    {"EndsAtZeroWithin129Characters", [] { return std::optional(StdStr(Padded(129))); }, true},
    {"Of130CharactersDoesNotFit", [] { return std::optional(StdStr(Padded(130))); }, false},
    {"Of300CharactersDoesNotFit", [] { return std::optional(StdStr(Padded(300))); }, false},
    // Measured in UTF-16 units: a character beyond U+FFFF takes two.
    {"Of130UnitsWithCharactersBeyondTheBmp",
     [] {
         return std::optional(
             StdStr(Padded(120) +
                    QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600")));
     },
     false},
    {"Missing", [] { return std::optional<std::string>(); }, false},
};

class LanguageSetting : public ::testing::TestWithParam<SSettingCase> {};

TEST_P(LanguageSetting, SelectsJapaneseOnlyForTheExactText) {
    const SSettingCase& c = GetParam();
    EXPECT_EQ(IsJapaneseSetting(c.value()), c.bJapanese);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageSetting, ::testing::ValuesIn(kSettingCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// The value as an administrator writes it after "Language=", with the language it must select.
struct SStoredCase {
    const char* szName;
    QByteArray stored;
    bool bJapanese;
};

void PrintTo(const SStoredCase& c, std::ostream* os) {
    *os << c.szName;
}

const SStoredCase kStoredCases[] = {
    {"Exact", "Japanese", true},
    {"LowerCase", "japanese", false},
    {"UpperCase", "JAPANESE", false},
    {"TrailingBlank", "Japanese ", false},
    {"TrailingTab", "Japanese\t", false},
    {"Quoted", "\"Japanese\"", false},
    {"MoreCharacters", "Japanese2", false},
    {"Empty", "", false},
    {"EnglishWord", "English", false},
    {"EndsAtZeroWithin129Characters", Padded(129).toUtf8(), true},
    {"Of130CharactersDoesNotFit", Padded(130).toUtf8(), false},
    {"Of300CharactersDoesNotFit", Padded(300).toUtf8(), false},
    {"Number", "42", false},
    {"Bytes", "@ByteArray(Japanese)", false},
    {"List", "Japanese, English", false},
};

class StoredLanguageSetting : public ::testing::TestWithParam<SStoredCase> {
protected:
    void SetUp() override { WriteFile(m_programDir.filePath("JapHugm.ini"), FullTextFile()); }

    QTemporaryDir m_programDir;
};

// The values stored in the machine-wide settings file and read back by the loader.
TEST_P(StoredLanguageSetting, SelectsTheTexts) {
    const SStoredCase& c = GetParam();
    CLanguageSettingScope scope;
    ASSERT_TRUE(CLanguageSettingScope::WriteSettingsFile(
        scope.Path(), StdStr(QString::fromLatin1("[General]\nLanguage=")) +
                          std::string(c.stored.constData(), size_t(c.stored.size())) + "\n"));
    const SUiTexts texts = LoadUiTextsFor(ReadLanguageSetting(), StdStr(m_programDir.path()));
    if (c.bJapanese) {
        ExpectFromFullFile(texts);
    } else {
        ExpectEnglish(texts);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLanguageSetting, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// XDG_CONFIG_DIRS with "{a}", "{b}" for folders of the case's own (a relative "a" is one too,
// from the working folder), the settings files in them, and the language that must be chosen.
struct SFoldersCase {
    const char* szName;
    const char* szVariable;
    std::vector<std::pair<const char*, QByteArray>> files;
    bool bJapanese;
};

void PrintTo(const SFoldersCase& c, std::ostream* os) {
    *os << c.szName;
}

const QByteArray kJapaneseFile = "[General]\nLanguage=Japanese\n";
const QByteArray kEnglishFile = "[General]\nLanguage=English\n";

const SFoldersCase kFoldersCases[] = {
    {"TheFirstFolderDecides", "{a}:{b}", {{"a", kJapaneseFile}, {"b", kEnglishFile}}, true},
    {"TheNextWhenTheFirstHasNoFile", "{a}:{b}", {{"b", kJapaneseFile}}, true},
    {"TheNextWhenTheFirstLacksTheKey",
     "{a}:{b}",
     {{"a", "[General]\nOther=1\n"}, {"b", kJapaneseFile}},
     true},
    {"TheNextWhenTheFirstHasItElsewhere",
     "{a}:{b}",
     {{"a", "[Other]\nLanguage=English\n"}, {"b", kJapaneseFile}},
     true},
    {"TheFirstThatHasTheKeyWins", "{a}:{b}", {{"a", kEnglishFile}, {"b", kJapaneseFile}}, false},
    {"AnEmptyValueIsTheKeyToo",
     "{a}:{b}",
     {{"a", "[General]\nLanguage=\n"}, {"b", kJapaneseFile}},
     false},
    {"EmptyEntriesSkipped", "::{a}:", {{"a", kJapaneseFile}}, true},
    {"RelativeEntryIgnored", "a:{b}", {{"a", kJapaneseFile}, {"b", kEnglishFile}}, false},
    {"OnlyARelativeEntry", "a", {{"a", kJapaneseFile}}, false},
    {"AMissingFolderFirst", "{a}/missing:{b}", {{"b", kJapaneseFile}}, true},
};

class LanguageSettingFolders : public ::testing::TestWithParam<SFoldersCase> {};

TEST_P(LanguageSettingFolders, AreReadInTheirOrder) {
    const SFoldersCase& c = GetParam();
    CLanguageSettingScope scope;
    const QString strWorkingFolder = QDir::currentPath();
    const QString strScope = QStr(scope.Path());
    ASSERT_TRUE(QDir::setCurrent(strScope));
    QString strVariable = QString::fromUtf8(c.szVariable);
    for (const char* szFolder : {"a", "b"}) {
        strVariable.replace(QStringLiteral("{%1}").arg(szFolder),
                            strScope + u'/' + QString::fromUtf8(szFolder));
    }
    for (const auto& [szFolder, content] : c.files) {
        ASSERT_TRUE(CLanguageSettingScope::WriteSettingsFile(scope.Path() + '/' + szFolder,
                                                             content.toStdString()));
    }
    CLanguageSettingScope::SetFolders(StdStr(strVariable));
    EXPECT_EQ(IsJapaneseSetting(ReadLanguageSetting()), c.bJapanese) << strVariable.toStdString();
    QDir::setCurrent(strWorkingFolder);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageSettingFolders, ::testing::ValuesIn(kFoldersCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(LanguageSettingStore, ReadsBack129CharactersWhole) {
    CLanguageSettingScope scope;
    scope.SetLanguage(StdStr(Padded(129)));
    EXPECT_EQ(ReadLanguageSetting(), StdStr(Padded(129)));
}

// The file as an administrator writes it by hand.
TEST(LanguageSettingStore, ReadsTheHandWrittenFile) {
    CLanguageSettingScope scope;
    QDir(QStr(scope.Path())).mkpath("Kelvoran");
    WriteFile(QStr(scope.Path()) + "/Kelvoran/Kelvoran Update Tool.conf",
              "[General]\nLanguage=Japanese\n");
    EXPECT_TRUE(IsJapaneseSetting(ReadLanguageSetting()));
}

TEST(LanguageSettingStore, MissingFolderMeansNoSetting) {
    CLanguageSettingScope scope;
    EXPECT_FALSE(ReadLanguageSetting().has_value());
}

// A settings file that is a FIFO would hold the start before the window appears, a huge one would
// be read whole: either reads as no setting, at once.
TEST(LanguageSettingStore, OnlySmallRegularFilesAreRead) {
    const QString strFiles[] = {"Kelvoran/Kelvoran Update Tool.conf", "Kelvoran.conf"};
    for (const QString& strFile : strFiles) {
        SCOPED_TRACE(strFile.toStdString());
        CLanguageSettingScope scope;
        QDir(QStr(scope.Path())).mkpath("Kelvoran");
        const QString strFifo = QStr(MakeFifo(StdStr(QStr(scope.Path()) + u'/' + strFile)));
        ASSERT_FALSE(strFifo.isEmpty());
        std::optional<std::string> language = "unread";
        EXPECT_TRUE(
            ReturnsWithoutAWriter(StdStr(strFifo), [&] { language = ReadLanguageSetting(); }));
        EXPECT_FALSE(language.has_value());
    }
    CLanguageSettingScope scope;
    QDir(QStr(scope.Path())).mkpath("Kelvoran");
    const QString strHuge = QStr(scope.Path()) + "/Kelvoran/Kelvoran Update Tool.conf";
    WriteFile(strHuge, "[General]\nLanguage=Japanese\n");
    ASSERT_TRUE(IsJapaneseSetting(ReadLanguageSetting()));
    ASSERT_TRUE(GrowWithHole(StdStr(strHuge), kHugeFileBytes));
    EXPECT_FALSE(ReadLanguageSetting().has_value());
}

// What JapHugm.ini holds, with the texts the loader must give for a few keys ("*" = every key).
struct STextFileCase {
    const char* szName;
    std::function<QByteArray()> bytes;
    std::vector<std::pair<std::string, QString>> expected;
};

void PrintTo(const STextFileCase& c, std::ostream* os) {
    *os << c.szName;
}

QByteArray Utf16LeWithMark(const QString& strText) {
    QByteArray bytes("\xFF\xFE", 2);
    bytes.append(reinterpret_cast<const char*>(strText.utf16()), strText.size() * 2);
    return bytes;
}

QByteArray WithoutKeys(QByteArray bytes, const QList<QByteArray>& keys) {
    for (const QByteArray& key : keys) {
        bytes.replace("\n" + key + "=J:" + key + "\n", "\n");
    }
    return bytes;
}

const QString kLongCaption = QString(300, u'長');

const STextFileCase kTextFileCases[] = {
    {"EveryKey", FullTextFile, {{"Update", "J:Update"}, {"DLG_CAPTION", "J:DLG_CAPTION V1.0.9"}}},
    {"MissingKeysReadDfWithoutEnglish",
     [] {
         return WithoutKeys(FullTextFile(), {"CLOSE", "Update"});
     },
     {{"Update", "df"}, {"CLOSE", "df"}, {"FINISHED", "J:FINISHED"}, {"ESCVER", "J:ESCVER"}}},
    {"KeysInAnotherSection",
     [] { return FullTextFile().replace("[Lab]", "[Labs]"); },
     {{"*", "df"}, {"DLG_CAPTION", "df V1.0.9"}}},
    {"EmptyValueStaysEmpty",
     [] { return FullTextFile().replace("Update=J:Update", "Update="); },
     {{"Update", ""}}},
    {"CaptionOf300Characters",
     [] { return "[Lab]\nDLG_CAPTION=" + kLongCaption.toUtf8() + "\n"; },
     {{"DLG_CAPTION", kLongCaption.left(259) + " V1.0.9"}, {"Update", "df"}}},
    {"QuotesAndBlanks",
     [] { return QByteArray("[Lab]\n  Update  =  \" 更新 \"  \n CLOSE = '閉じる' \n"); },
     {{"Update", " 更新 "}, {"CLOSE", "閉じる"}}},
    {"Utf8WithMark",
     [] { return "\xEF\xBB\xBF[Lab]\nUpdate=" + QStringLiteral("更新").toUtf8() + "\n"; },
     {{"Update", "更新"}}},
    {"Utf16LeWithMark",
     [] { return Utf16LeWithMark("[Lab]\r\nUpdate=更新\r\nDLG_CAPTION=ツール\r\n"); },
     {{"Update", "更新"}, {"DLG_CAPTION", "ツール V1.0.9"}, {"CLOSE", "df"}}},
};

class TextFile : public ::testing::TestWithParam<STextFileCase> {
protected:
    QTemporaryDir m_programDir;
};

TEST_P(TextFile, JapaneseTextsComeFromTheFileAlone) {
    const STextFileCase& c = GetParam();
    WriteFile(m_programDir.filePath("JapHugm.ini"), c.bytes());
    const SUiTexts texts = LoadUiTextsFor("Japanese", StdStr(m_programDir.path()));
    for (const auto& [strKey, strExpected] : c.expected) {
        for (const SUiTextEntry& entry : UiTextEntries()) {
            if (strKey == "*" || entry.strKey == strKey) {
                const QString strCaptionSuffix =
                    strKey == "*" && entry.strKey == "DLG_CAPTION" ? " V1.0.9" : "";
                EXPECT_EQ(texts.*entry.pText, StdStr(strExpected + strCaptionSuffix))
                    << entry.strKey;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFile, ::testing::ValuesIn(kTextFileCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(TextFileMissing, EveryTextReadsDf) {
    QTemporaryDir programDir;
    const SUiTexts texts = LoadUiTextsFor("Japanese", StdStr(programDir.path()));
    for (const SUiTextEntry& entry : UiTextEntries()) {
        const std::string strExpected = entry.strKey == "DLG_CAPTION" ? "df V1.0.9" : "df";
        EXPECT_EQ(texts.*entry.pText, strExpected) << entry.strKey;
    }
}

// What stands beside the program under the text file's name may be anything; all but a regular
// file of a text file's size reads as a missing file, at once.
TEST(TextFileNotRegular, EveryTextReadsDf) {
    QTemporaryDir programDir;
    const QString strTextFile = programDir.filePath("JapHugm.ini");
    const QString strFifo = QStr(MakeFifo(StdStr(programDir.filePath("fifo"))));
    ASSERT_FALSE(strFifo.isEmpty());
    const QString strHuge = programDir.filePath("huge.ini");
    WriteFile(strHuge, FullTextFile());
    ASSERT_TRUE(GrowWithHole(StdStr(strHuge), kHugeFileBytes));
    for (const QString& strTarget : {strFifo, QStringLiteral("/dev/zero"), strHuge}) {
        SCOPED_TRACE(strTarget.toStdString());
        QFile::remove(strTextFile);
        ASSERT_TRUE(QFile::link(strTarget, strTextFile));
        SUiTexts texts;
        EXPECT_TRUE(ReturnsWithoutAWriter(StdStr(strFifo), [&] {
            texts = LoadUiTextsFor("Japanese", StdStr(programDir.path()));
        }));
        EXPECT_EQ(texts.Update, "df");
        EXPECT_EQ(texts.DLG_CAPTION, "df V1.0.9");
    }
}

// Seventeen keys, one opening of the file.
TEST(TextFileReadOnce, AllTextsComeFromOneOpening) {
    QTemporaryDir programDir;
    const QString strTextFile = programDir.filePath("JapHugm.ini");
    WriteFile(strTextFile, FullTextFile());
    const int nWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(nWatch, 0);
    // Closes come between the openings, so that the kernel cannot fold openings in a row into one.
    ASSERT_GE(::inotify_add_watch(nWatch, QFile::encodeName(strTextFile).constData(),
                                  IN_OPEN | IN_CLOSE_NOWRITE),
              0);

    ExpectFromFullFile(LoadUiTextsFor("Japanese", StdStr(programDir.path())));

    int nOpenings = 0;
    alignas(inotify_event) char buffer[4096];
    ssize_t nRead = 0;
    while ((nRead = ::read(nWatch, buffer, sizeof buffer)) > 0) {
        for (ssize_t nAt = 0; nAt < nRead;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + nAt);
            nOpenings += (pEvent->mask & IN_OPEN) != 0 ? 1 : 0;
            nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        }
    }
    ::close(nWatch);
    EXPECT_EQ(nOpenings, 1);
}

TEST(TextFileEnglish, FileIsNotReadForEnglish) {
    QTemporaryDir programDir;
    WriteFile(programDir.filePath("JapHugm.ini"), FullTextFile());
    ExpectEnglish(LoadUiTextsFor("English", StdStr(programDir.path())));
}

TEST(ShippedTextFile, HoldsJapaneseForEverySeventeenKeys) {
    const QString strShipped = QFileInfo(QStr(ShippedTextFilePath())).absolutePath();
    ASSERT_TRUE(QFile::exists(strShipped + "/JapHugm.ini"));
    const SUiTexts texts = LoadUiTextsFor("Japanese", StdStr(strShipped));
    for (const SUiTextEntry& entry : UiTextEntries()) {
        const QString strText = QStr(texts.*entry.pText);
        EXPECT_NE(strText, "df") << entry.strKey;
        EXPECT_NE(strText, QStr(entry.strEnglish)) << entry.strKey;
        EXPECT_TRUE(std::any_of(strText.begin(), strText.end(), [](QChar ch) {
            return ch.unicode() >= 0x3000;
        })) << entry.strKey;
    }
}

TEST(LoadUiTextsMember, ReadsTheFileBesideTheProgram) {
    ASSERT_TRUE(InstallShippedTextsBesideTheProgram());
    CLanguageSettingScope scope;
    scope.SetLanguage("Japanese");
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    dlg.LoadUiTexts();
    const SUiTexts shipped =
        LoadUiTextsFor("Japanese", StdStr(QFileInfo(QStr(ShippedTextFilePath())).absolutePath()));
    EXPECT_EQ(dlg.Texts(), shipped);
    EXPECT_NE(dlg.Texts().Update, "df");
}

}  // namespace

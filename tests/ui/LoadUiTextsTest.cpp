// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "CLanguageSettingScope.h"
#include "CRecordingHost.h"
#include "CTempFolder.h"
#include "Fifo.h"
#include "FileBytes.h"
#include "HugeFile.h"
#include "ShippedTexts.h"
#include "TextBytes.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "platform/LanguageSetting.h"
#include "ui/LanguageSetting.h"
#include "ui/LoadUiTexts.h"
#include "ui/UiTextTable.h"

namespace {

namespace fs = std::filesystem;

// A JapHugm.ini in which every key reads "J:<key>".
std::string FullTextFile() {
    // The keys come from the program's own table, so a key added there appears here too. Each
    // value names its key, as in "Update=J:Update", so two texts swapped by the loader are
    // noticed.
    std::string bytes = "[Lab]\n";
    for (const SUiTextEntry& entry : UiTextEntries()) {
        bytes += std::string(entry.strKey) + "=J:" + std::string(entry.strKey) + "\n";
    }
    return bytes;
}

std::string ShippedTextFolder() {
    // The path is built with "/../../" in it; it is made absolute and folded, and the file name
    // dropped, because LoadUiTextsFor takes the folder and not the file.
    return fs::absolute(ShippedTextFilePath()).lexically_normal().parent_path().string();
}

void WriteFile(const std::string& strPath, const std::string& bytes) {
    // A failed assertion leaves only this helper: the test is marked as failed, but its caller
    // goes on to the next statement.
    ASSERT_TRUE(WriteFileBytes(strPath, bytes));
}

// The text with every occurrence of one part replaced.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // part is not replaced again. The searched part must not be empty: it would be found at every
    // step and the loop would not end.
    for (size_t nAt = text.find(from); nAt != std::string::npos;
         nAt = text.find(from, nAt + to.size())) {
        text.replace(nAt, from.size(), to);
    }
    return text;
}

void ExpectEnglish(const SUiTexts& texts) {
    // Goes through the whole table, reading each text through its pointer to member. The caption
    // is the exception: its expected text is spelled out in full because it ends in the version. A
    // mismatch does not stop the loop, and the key in the message tells which text was wrong.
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
            // The version is expected behind the file's own text: "J:DLG_CAPTION" becomes
            // "J:DLG_CAPTION V1.0.9".
            strExpected += " V1.0.9";
        }
        EXPECT_EQ(texts.*entry.pText, strExpected) << entry.strKey;
    }
}

// The language setting as it is stored, with the language it must select.
struct SSettingCase {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* szName;
    // An empty optional stands for a setting that is not there, which is a different case from an
    // empty text.
    std::function<std::optional<std::string>()> value;
    bool bJapanese;
};

// GoogleTest finds this by argument type and prints the name in its messages; without it, it would
// dump the bytes of the struct.
void PrintTo(const SSettingCase& c, std::ostream* os) {
    *os << c.szName;
}

// "Japanese", a zero and as many "x" as make nSize characters.
std::string Padded(size_t nSize) {
    // The length of 9 keeps the zero in the string; built from the literal alone it would end
    // after the 8 letters.
    std::string strValue("Japanese\0", 9);
    // The larger of the two sizes keeps a small nSize from cutting off the word or its zero.
    // Padded(129) is 9 characters followed by 120 "x".
    strValue.resize(std::max(nSize, strValue.size()), 'x');
    return strValue;
}

// The limit lies between 129 and 130 UTF-16 units, the part behind the zero included. The case
// beyond the BMP has 120 + 5 = 125 characters but 120 + 5 * 2 = 130 units, so a count of
// characters would wrongly let it through.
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
    {"EndsAtZeroWithin129Characters", [] { return std::optional(Padded(129)); }, true},
    {"Of130CharactersDoesNotFit", [] { return std::optional(Padded(130)); }, false},
    {"Of300CharactersDoesNotFit", [] { return std::optional(Padded(300)); }, false},
    // Measured in UTF-16 units: a character beyond U+FFFF takes two.
    {"Of130UnitsWithCharactersBeyondTheBmp",
     [] { return std::optional(Padded(120) + Repeated(5, "\U0001F600")); }, false},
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
    // Goes into the file as it stands, with no quoting or escaping added by the test.
    std::string stored;
    bool bJapanese;
};

void PrintTo(const SStoredCase& c, std::ostream* os) {
    *os << c.szName;
}

// The quoted, wrapped and listed values all contain the word, yet none of them may select
// Japanese: only the bare text does. The padded values repeat the length limit of kSettingCases,
// this time by way of a file.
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
    {"EndsAtZeroWithin129Characters", Padded(129), true},
    {"Of130CharactersDoesNotFit", Padded(130), false},
    {"Of300CharactersDoesNotFit", Padded(300), false},
    {"Number", "42", false},
    {"Bytes", "@ByteArray(Japanese)", false},
    {"List", "Japanese, English", false},
};

class StoredLanguageSetting : public ::testing::TestWithParam<SStoredCase> {
protected:
    // The text file is there for the English cases too, so English texts there result from the
    // setting and not from a missing file.
    void SetUp() override { WriteFile(m_programDir.FilePath("JapHugm.ini"), FullTextFile()); }

    // GoogleTest makes a new fixture object for each case, so each has a folder of its own that
    // goes away with it.
    CTempFolder m_programDir;
};

// The values stored in the machine-wide settings file and read back by the loader.
TEST_P(StoredLanguageSetting, SelectsTheTexts) {
    const SStoredCase& c = GetParam();
    CLanguageSettingScope scope;
    ASSERT_TRUE(CLanguageSettingScope::WriteSettingsFile(scope.Path(),
                                                         "[General]\nLanguage=" + c.stored + "\n"));
    // Runs the whole chain: the stored line is read as the setting, the setting picks the
    // language, and the texts come from the file or from the table.
    const SUiTexts texts = LoadUiTextsFor(ReadLanguageSetting(), m_programDir.Path());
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
    // Each pair is a folder's name below the case's own folder and the content of its settings
    // file. A folder listed here need not be named in the variable.
    std::vector<std::pair<const char*, std::string>> files;
    bool bJapanese;
};

void PrintTo(const SFoldersCase& c, std::ostream* os) {
    *os << c.szName;
}

// The two files differ only in the language, so the language chosen tells which of them was read.
const std::string kJapaneseFile = "[General]\nLanguage=Japanese\n";
const std::string kEnglishFile = "[General]\nLanguage=English\n";

// The first file with the key in [General] decides, even when its value is empty; a file without
// the key there passes the question on. In the cases with a relative entry a Japanese file does
// lie in that folder, so reading it would give the wrong language.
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
    const fs::path workingFolder = fs::current_path();
    // Makes the relative entry "a" lead to the file the case writes below this folder. Elsewhere
    // it would find nothing, and the case would pass even if relative entries were followed.
    fs::current_path(scope.Path());
    std::string strVariable = c.szVariable;
    for (const std::string strFolder : {"a", "b"}) {
        // Turns "{a}:{b}" into two absolute paths below the case's folder. A bare "a" has no
        // braces and so stays relative.
        strVariable = Replaced(strVariable, "{" + strFolder + "}", scope.Path() + '/' + strFolder);
    }
    for (const auto& [szFolder, content] : c.files) {
        ASSERT_TRUE(
            CLanguageSettingScope::WriteSettingsFile(scope.Path() + '/' + szFolder, content));
    }
    CLanguageSettingScope::SetFolders(strVariable);
    EXPECT_EQ(IsJapaneseSetting(ReadLanguageSetting()), c.bJapanese) << strVariable;
    // The working folder belongs to the whole process, so the tests that run after this one would
    // start from it.
    fs::current_path(workingFolder);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageSettingFolders, ::testing::ValuesIn(kFoldersCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(LanguageSettingStore, ReadsBack129CharactersWhole) {
    CLanguageSettingScope scope;
    scope.SetLanguage(Padded(129));
    // Compares all 129 characters, the zero and the "x" behind it included. Reading must not cut
    // at the zero, since the length check in IsJapaneseSetting needs the whole value.
    EXPECT_EQ(ReadLanguageSetting(), Padded(129));
}

// The file as an administrator writes it by hand.
TEST(LanguageSettingStore, ReadsTheHandWrittenFile) {
    CLanguageSettingScope scope;
    // Folder and file name are written out here instead of coming from the scope's helper, which
    // pins down the place where an administrator has to put the file.
    fs::create_directories(scope.Path() + "/Kelvoran");
    WriteFile(scope.Path() + "/Kelvoran/Kelvoran Update Tool.conf",
              "[General]\nLanguage=Japanese\n");
    EXPECT_TRUE(IsJapaneseSetting(ReadLanguageSetting()));
}

TEST(LanguageSettingStore, MissingFolderMeansNoSetting) {
    CLanguageSettingScope scope;
    // No file was written, so the result is an empty optional and not an empty string.
    EXPECT_FALSE(ReadLanguageSetting().has_value());
}

// A settings file that is a FIFO would hold the start before the window appears, a huge one would
// be read whole: either reads as no setting, at once.
TEST(LanguageSettingStore, OnlySmallRegularFilesAreRead) {
    const std::string strFiles[] = {"Kelvoran/Kelvoran Update Tool.conf", "Kelvoran.conf"};
    for (const std::string& strFile : strFiles) {
        SCOPED_TRACE(strFile);
        // A new scope in each round leaves just one FIFO in place, so each of the two file names
        // is tried alone.
        CLanguageSettingScope scope;
        fs::create_directories(scope.Path() + "/Kelvoran");
        const std::string strFifo = MakeFifo(scope.Path() + '/' + strFile);
        ASSERT_FALSE(strFifo.empty());
        // Starts with a value, so that finding it empty afterwards proves the call has returned
        // and stored its result.
        std::optional<std::string> language = "unread";
        // The call runs on another thread, but the helper waits for it to end before returning, so
        // capturing the local by reference holds.
        EXPECT_TRUE(ReturnsWithoutAWriter(strFifo, [&] { language = ReadLanguageSetting(); }));
        EXPECT_FALSE(language.has_value());
    }
    CLanguageSettingScope scope;
    fs::create_directories(scope.Path() + "/Kelvoran");
    const std::string strHuge = scope.Path() + "/Kelvoran/Kelvoran Update Tool.conf";
    WriteFile(strHuge, "[General]\nLanguage=Japanese\n");
    // The same file is accepted while it is small, so the refusal after it has grown can only come
    // from its size.
    ASSERT_TRUE(IsJapaneseSetting(ReadLanguageSetting()));
    ASSERT_TRUE(GrowWithHole(strHuge, kHugeFileBytes));
    EXPECT_FALSE(ReadLanguageSetting().has_value());
}

// What JapHugm.ini holds, with the texts the loader must give for a few keys ("*" = every key).
struct STextFileCase {
    const char* szName;
    // Called in the test body, so FullTextFile runs after static initialisation and not during it.
    std::function<std::string()> bytes;
    // A key that is not in the table matches no entry and so checks nothing; spell it as the table
    // does.
    std::vector<std::pair<std::string, std::string>> expected;
};

void PrintTo(const STextFileCase& c, std::ostream* os) {
    *os << c.szName;
}

std::string WithoutKeys(std::string bytes, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        // The line break in front ties the match to a whole line, and one break is put back for
        // the two taken out. The lines around it stay apart, and a key on the very next line can
        // still be removed in the next round.
        bytes = Replaced(bytes, "\n" + key + "=J:" + key + "\n", "\n");
    }
    return bytes;
}

// Far above the 259 characters that are kept. Each character takes three bytes in UTF-8, so a
// limit counted in bytes would give a much shorter caption.
const std::string kLongCaption = Repeated(300, "長");

// With Japanese selected, a key the file lacks reads "df" and never falls back to English, while a
// key with an empty value stays empty. One pair of quotes is taken off and the blanks inside it
// are kept. The long caption is cut to 259 characters first and gets its version afterwards, so
// the version is never cut.
const STextFileCase kTextFileCases[] = {
    {"EveryKey", FullTextFile, {{"Update", "J:Update"}, {"DLG_CAPTION", "J:DLG_CAPTION V1.0.9"}}},
    {"MissingKeysReadDfWithoutEnglish",
     [] {
         return WithoutKeys(FullTextFile(), {"CLOSE", "Update"});
     },
     {{"Update", "df"}, {"CLOSE", "df"}, {"FINISHED", "J:FINISHED"}, {"ESCVER", "J:ESCVER"}}},
    {"KeysInAnotherSection",
     [] { return Replaced(FullTextFile(), "[Lab]", "[Labs]"); },
     {{"*", "df"}, {"DLG_CAPTION", "df V1.0.9"}}},
    {"EmptyValueStaysEmpty",
     [] { return Replaced(FullTextFile(), "Update=J:Update", "Update="); },
     {{"Update", ""}}},
    {"CaptionOf300Characters",
     [] { return "[Lab]\nDLG_CAPTION=" + kLongCaption + "\n"; },
     {{"DLG_CAPTION", Repeated(259, "長") + " V1.0.9"}, {"Update", "df"}}},
    {"QuotesAndBlanks",
     [] { return std::string("[Lab]\n  Update  =  \" 更新 \"  \n CLOSE = '閉じる' \n"); },
     {{"Update", " 更新 "}, {"CLOSE", "閉じる"}}},
    {"Utf8WithMark",
     [] { return std::string("\xEF\xBB\xBF[Lab]\nUpdate=更新\n"); },
     {{"Update", "更新"}}},
    {"Utf16LeWithMark",
     [] { return Utf16LeWithMark(u"[Lab]\r\nUpdate=更新\r\nDLG_CAPTION=ツール\r\n"); },
     {{"Update", "更新"}, {"DLG_CAPTION", "ツール V1.0.9"}, {"CLOSE", "df"}}},
};

class TextFile : public ::testing::TestWithParam<STextFileCase> {
protected:
    CTempFolder m_programDir;
};

TEST_P(TextFile, JapaneseTextsComeFromTheFileAlone) {
    const STextFileCase& c = GetParam();
    WriteFile(m_programDir.FilePath("JapHugm.ini"), c.bytes());
    const SUiTexts texts = LoadUiTextsFor("Japanese", m_programDir.Path());
    for (const auto& [strKey, strExpected] : c.expected) {
        for (const SUiTextEntry& entry : UiTextEntries()) {
            if (strKey == "*" || entry.strKey == strKey) {
                // Under "*" one expected text serves every key, so the caption's version is added
                // here: "df" becomes "df V1.0.9". A case that names DLG_CAPTION itself already has
                // the version in its expected text.
                const std::string strCaptionSuffix =
                    strKey == "*" && entry.strKey == "DLG_CAPTION" ? " V1.0.9" : "";
                EXPECT_EQ(texts.*entry.pText, strExpected + strCaptionSuffix) << entry.strKey;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFile, ::testing::ValuesIn(kTextFileCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST(TextFileMissing, EveryTextReadsDf) {
    CTempFolder programDir;
    const SUiTexts texts = LoadUiTextsFor("Japanese", programDir.Path());
    for (const SUiTextEntry& entry : UiTextEntries()) {
        const std::string strExpected = entry.strKey == "DLG_CAPTION" ? "df V1.0.9" : "df";
        EXPECT_EQ(texts.*entry.pText, strExpected) << entry.strKey;
    }
}

// What stands beside the program under the text file's name may be anything; all but a regular
// file of a text file's size reads as a missing file, at once.
TEST(TextFileNotRegular, EveryTextReadsDf) {
    CTempFolder programDir;
    const std::string strTextFile = programDir.FilePath("JapHugm.ini");
    const std::string strFifo = MakeFifo(programDir.FilePath("fifo"));
    ASSERT_FALSE(strFifo.empty());
    const std::string strHuge = programDir.FilePath("huge.ini");
    // The huge file begins with a complete set of texts, so "df" can only mean that it was refused
    // and not that its keys were missing.
    WriteFile(strHuge, FullTextFile());
    ASSERT_TRUE(GrowWithHole(strHuge, kHugeFileBytes));
    for (const std::string& strTarget : {strFifo, std::string("/dev/zero"), strHuge}) {
        SCOPED_TRACE(strTarget);
        // Removes the link of the round before and not its target. In the first round there is
        // nothing to remove, which is no error.
        fs::remove(strTextFile);
        fs::create_symlink(strTarget, strTextFile);
        SUiTexts texts;
        EXPECT_TRUE(ReturnsWithoutAWriter(
            strFifo, [&] { texts = LoadUiTextsFor("Japanese", programDir.Path()); }));
        EXPECT_EQ(texts.Update, "df");
        EXPECT_EQ(texts.DLG_CAPTION, "df V1.0.9");
    }
}

// Seventeen keys, one opening of the file.
TEST(TextFileReadOnce, AllTextsComeFromOneOpening) {
    CTempFolder programDir;
    const std::string strTextFile = programDir.FilePath("JapHugm.ini");
    WriteFile(strTextFile, FullTextFile());
    // Non-blocking, so that the reading loop below ends once the queue is empty instead of waiting
    // for another event.
    const int nWatch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(nWatch, 0);
    // Closes come between the openings, so that the kernel cannot fold openings in a row into one.
    ASSERT_GE(::inotify_add_watch(nWatch, strTextFile.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);

    ExpectFromFullFile(LoadUiTextsFor("Japanese", programDir.Path()));

    int nOpenings = 0;
    // Aligned because the bytes are read in place as inotify_event structures.
    alignas(inotify_event) char buffer[4096];
    ssize_t nRead = 0;
    // The kernel has queued the events during the load. One read can return several of them, and
    // the loop ends when a read finds none left.
    while ((nRead = ::read(nWatch, buffer, sizeof buffer)) > 0) {
        for (ssize_t nAt = 0; nAt < nRead;) {
            const auto* pEvent = reinterpret_cast<const inotify_event*>(buffer + nAt);
            nOpenings += (pEvent->mask & IN_OPEN) != 0 ? 1 : 0;
            // Events vary in length: a fixed head is followed by len bytes of name, so the next
            // one starts behind both.
            nAt += static_cast<ssize_t>(sizeof(inotify_event) + pEvent->len);
        }
    }
    ::close(nWatch);
    EXPECT_EQ(nOpenings, 1);
}

TEST(TextFileEnglish, FileIsNotReadForEnglish) {
    CTempFolder programDir;
    WriteFile(programDir.FilePath("JapHugm.ini"), FullTextFile());
    // Every text in the file starts with "J:", so a single one taken from it would fail the
    // comparison.
    ExpectEnglish(LoadUiTextsFor("English", programDir.Path()));
}

TEST(ShippedTextFile, HoldsJapaneseForEverySeventeenKeys) {
    const std::string strShipped = ShippedTextFolder();
    // Stops here if the file is not found; otherwise every key would fail with "df" and hide the
    // cause.
    ASSERT_TRUE(FileExists(strShipped + "/JapHugm.ini"));
    const SUiTexts texts = LoadUiTextsFor("Japanese", strShipped);
    for (const SUiTextEntry& entry : UiTextEntries()) {
        const std::string& strText = texts.*entry.pText;
        EXPECT_NE(strText, "df") << entry.strKey;
        EXPECT_NE(strText, entry.strEnglish) << entry.strKey;
        // In UTF-8 a character from U+3000 on starts with a byte from 0xE3 on.
        EXPECT_TRUE(std::any_of(strText.begin(), strText.end(), [](char ch) {
            // The cast is needed where char is signed: the byte 0xE6 would be negative there and
            // never reach 0xE3. Continuation bytes lie between 0x80 and 0xBF, so only a leading
            // byte can match.
            return static_cast<uint8_t>(ch) >= 0xE3;
        })) << entry.strKey;
    }
}

TEST(LoadUiTextsMember, ReadsTheFileBesideTheProgram) {
    // Has to come before the load, because the member function takes no folder and looks beside
    // the running test program.
    ASSERT_TRUE(InstallShippedTextsBesideTheProgram());
    CLanguageSettingScope scope;
    scope.SetLanguage("Japanese");
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    dlg.LoadUiTexts();
    // The same texts loaded straight from the source folder, as the standard for what the member
    // function must store in the dialog.
    const SUiTexts shipped = LoadUiTextsFor("Japanese", ShippedTextFolder());
    EXPECT_EQ(dlg.Texts(), shipped);
    // Equality alone would also hold if both loads had found no file and read "df" throughout.
    EXPECT_NE(dlg.Texts().Update, "df");
}

}  // namespace

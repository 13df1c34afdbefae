// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

#include "CWinTempFolder.h"
#include "ProbeProcess.h"
#include "platform/SystemProfile.h"
#include "platform/win32/WideText.h"
#include "ui/ProfileReader.h"
#include "ui/UiTextTable.h"

namespace {

const std::wstring kJapanese = L"\u65E5\u672C\u8A9E";

// The text as a UTF-16LE file with its byte-order mark, the form JapHugm.ini ships in.
std::string Utf16LeWithMark(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (const wchar_t ch : text) {
        bytes += char(ch & 0xFF);
        bytes += char(ch >> 8);
    }
    return bytes;
}

std::string Value(const std::string& strKey, const std::string& strPath) {
    return SystemProfileString("Lab", strKey, "df", strPath).value_or("(none)");
}

class WinSystemProfile : public ::testing::Test {
protected:
    CWinTempFolder m_dir;
};

TEST_F(WinSystemProfile, ReadsAUtf16FileByTheProfileRules) {
    const std::string strPath =
        m_dir.Write("JapHugm.ini", Utf16LeWithMark(L"; " + kJapanese +
                                                   L"\r\n[Other]\r\nCLOSE=other\r\n"
                                                   L"[lab]\r\n  update  =  " +
                                                   kJapanese +
                                                   L"  \r\n"
                                                   L"Quoted=\"a b\"\r\nEmpty=\r\n"));
    EXPECT_EQ(Value("Update", strPath), ToUtf8(kJapanese));
    EXPECT_EQ(Value("Quoted", strPath), "a b");
    EXPECT_EQ(Value("Empty", strPath), "");
    EXPECT_EQ(Value("CLOSE", strPath), "df");
    EXPECT_EQ(Value("Update", m_dir.FilePath("missing.ini")), "df");
}

TEST_F(WinSystemProfile, AValueIsCutTo259Units) {
    const std::string strPath = m_dir.Write(
        "JapHugm.ini", Utf16LeWithMark(L"[Lab]\r\nDLG_CAPTION=" + std::wstring(300, L'\u5B57')));
    EXPECT_EQ(Value("DLG_CAPTION", strPath), ToUtf8(std::wstring(259, L'\u5B57')));
}

// An 8-bit file is taken in the system's code page, whichever that is.
TEST_F(WinSystemProfile, An8BitFileIsTakenInTheSystemsCodePage) {
    const std::string strPath = m_dir.Write("JapHugm.ini", "[Lab]\r\nUpdate=caf\xE9\r\n");
    wchar_t achExpected[8] = {};
    MultiByteToWideChar(CP_ACP, 0, "caf\xE9", 4, achExpected, 8);
    EXPECT_EQ(Value("Update", strPath), ToUtf8(achExpected));
}

// The probe and its texts in a folder of a Japanese name: the program finds them beside itself.
TEST_F(WinSystemProfile, TheTextsBesideTheProgramAreFound) {
    const std::string strFolder = m_dir.MakeFolder(ToUtf8(kJapanese));
    const std::string strProbe = strFolder + "\\probe.exe";
    ASSERT_TRUE(CopyFileW(ToWide(ProbePath()).c_str(), ToWide(strProbe).c_str(), TRUE));
    m_dir.Write(ToUtf8(kJapanese) + "\\JapHugm.ini",
                Utf16LeWithMark(L"[Lab]\r\nDLG_CAPTION=" + kJapanese + L"\r\n"));
    CChildProcess probe;
    ASSERT_TRUE(probe.Start(strProbe, {"texts"}));
    EXPECT_EQ(OutputToTheEnd(probe), strFolder + "\n" + ToUtf8(kJapanese) + " V1.0.9\ndf\n");
}

// The Windows programs' copy of the texts, made from the tree's UTF-8 file, reads through the
// system as the tree's file reads through our own reader (the build's tree on drive Z:).
TEST(WinShippedTexts, ReadThroughTheSystemAsTheTreesFileThroughOurReader) {
    const std::string strTreeProfile = ReadProfileFile("Z:" KELVORAN_SHIPPED_TEXTS);
    ASSERT_FALSE(strTreeProfile.empty());
    for (const SUiTextEntry& entry : UiTextEntries()) {
        EXPECT_EQ(Value(std::string(entry.strKey), ProgramFolder() + "\\JapHugm.ini"),
                  ProfileValueOrDefault(strTreeProfile, "Lab", entry.strKey, "df"))
            << entry.strKey;
    }
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "CWinTempFolder.h"
#include "platform/FileIdentity.h"
#include "platform/HeldFile.h"
#include "platform/RegularFile.h"
#include "platform/win32/WideText.h"

namespace {

// Spelled as UTF-8 bytes, the form in which the platform layer takes names, so the source file's
// encoding does not matter.
const std::string kJapaneseName = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.kyc";

std::vector<uint8_t> BytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Opens the file as another program would, past the platform classes, with its own access and
// sharing. It creates nothing, and the caller closes the handle.
HANDLE OpenForSomeoneElse(const std::string& strPath, DWORD nAccess, DWORD nShare) {
    return CreateFileW(ToWide(strPath).c_str(), nAccess, nShare, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

class WinDiskFile : public ::testing::Test {
protected:
    // Each test gets a new folder. It outlives the files opened in the test's body, so their
    // handles are closed before it is removed.
    CWinTempFolder m_dir;
};

TEST_F(WinDiskFile, OpensAFileByItsJapaneseName) {
    const std::string strPath = m_dir.Write(kJapaneseName, ":0011\n");
    CRegularFile file;
    ASSERT_TRUE(file.Open(strPath));
    EXPECT_EQ(file.Size(), 6);
    char acContent[8] = {};
    // Asks for 8 bytes where the file has 6: a short read gives what there is, and the next gives
    // 0 for the end.
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 6);
    EXPECT_EQ(file.Read(acContent, sizeof acContent), 0);
    EXPECT_TRUE(file.Rewind());
    EXPECT_EQ(file.Read(acContent, 1), 1);
    EXPECT_EQ(ReadSmallRegularFile(strPath), BytesOf(":0011\n"));
    // The file's 6 bytes exceed the limit of 5, and the result is nothing at all rather than the
    // first 5 bytes.
    EXPECT_EQ(ReadSmallRegularFile(strPath, 5), std::nullopt);
}

// A pipe's server sees no client and a port's lines never move: neither is opened at all.
TEST_F(WinDiskFile, RefusesWhatIsNoDiskFile) {
    const std::wstring pipe = L"\\\\.\\pipe\\kelvoran-" + std::to_wstring(GetCurrentProcessId());
    // The pipe has a single instance, so one client connecting to it would use it up. The check
    // after the loop depends on that.
    const HANDLE hServer =
        CreateNamedPipeW(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 64, 64, 0, nullptr);
    ASSERT_NE(hServer, INVALID_HANDLE_VALUE);
    const std::string names[] = {
        ToUtf8(pipe),  "NUL", "nul",        "\\\\.\\NUL", "COM1",
        "\\\\.\\COM7", "CON", m_dir.Path(), "",           m_dir.FilePath("missing")};
    for (const std::string& strName : names) {
        CRegularFile file;
        EXPECT_FALSE(file.Open(strName)) << strName;
        CHeldFile held;
        EXPECT_FALSE(held.Open(strName)) << strName;
        EXPECT_EQ(ReadSmallRegularFile(strName), std::nullopt) << strName;
    }
    // Succeeds only while the instance is free, which shows that none of the opens above connected
    // to the pipe, not even briefly.
    const HANDLE hClient = OpenForSomeoneElse(ToUtf8(pipe), GENERIC_READ, 0);
    EXPECT_NE(hClient, INVALID_HANDLE_VALUE) << "the pipe's one instance was still free";
    CloseHandle(hClient);
    CloseHandle(hServer);
}

// A folder and a missing file fail with the system's reason and bNotRegularFile unset. NUL sets
// the flag, so a caller can word the two kinds of failure differently.
TEST_F(WinDiskFile, TellsAFolderAndAnyOtherNoFileApart) {
    CHeldFile folder;
    ASSERT_FALSE(folder.Open(m_dir.Path()));
    EXPECT_FALSE(folder.Failure().bNotRegularFile);
    EXPECT_FALSE(folder.Failure().strSystemReason.empty());
    CHeldFile device;
    ASSERT_FALSE(device.Open("NUL"));
    EXPECT_TRUE(device.Failure().bNotRegularFile);
    CHeldFile missing;
    ASSERT_FALSE(missing.Open(m_dir.FilePath("missing")));
    EXPECT_FALSE(missing.Failure().bNotRegularFile);
    EXPECT_FALSE(missing.Failure().strSystemReason.empty());
}

// While a run holds the file, others may read it but neither change, rename nor delete it.
TEST_F(WinDiskFile, AHeldFileIsSharedForReadingOnly) {
    const std::string strPath = m_dir.Write(kJapaneseName, "content");
    CHeldFile held;
    ASSERT_TRUE(held.Open(strPath));
    EXPECT_EQ(held.NameToReopen(), strPath);
    // The reader has to share reading too, since a new open must also permit the access that
    // existing handles have.
    const HANDLE hReader = OpenForSomeoneElse(strPath, GENERIC_READ, FILE_SHARE_READ);
    EXPECT_NE(hReader, INVALID_HANDLE_VALUE);
    CloseHandle(hReader);
    CRegularFile again;
    EXPECT_TRUE(again.Open(held.NameToReopen()));
    // Closed before the attempts below, so that their refusal is due to the held file alone.
    again.Close();
    // This open shares both reading and writing, so its own sharing is not what stops it. The
    // error code then tells a sharing conflict from missing rights.
    const HANDLE hWriter =
        OpenForSomeoneElse(strPath, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_EQ(hWriter, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SHARING_VIOLATION));
    EXPECT_FALSE(DeleteFileW(ToWide(strPath).c_str()));
    EXPECT_FALSE(MoveFileW(ToWide(strPath).c_str(), ToWide(m_dir.FilePath("moved")).c_str()));
}

TEST_F(WinDiskFile, OneFileHasOneIdentityWhateverItsName) {
    const std::string strPath = m_dir.Write(kJapaneseName, "1");
    const std::string strOther = m_dir.Write("other", "2");
    CHeldFile held;
    ASSERT_TRUE(held.Open(strPath));
    // Goes into "sub" and back out, with a "." on the way, so the text differs from strPath while
    // the file is the same.
    const std::string strRoundabout = m_dir.Path() + "\\.\\sub\\..\\" + kJapaneseName;
    m_dir.MakeFolder("sub");
    // Asked while the file is still held, so finding an identity by name has to work beside the
    // hold.
    EXPECT_TRUE(AreOneFile(held.Identity(), IdentityOfName(strPath)));
    EXPECT_TRUE(AreOneFile(IdentityOfName(strRoundabout), IdentityOfName(strPath)));
    EXPECT_FALSE(AreOneFile(IdentityOfName(strOther), IdentityOfName(strPath)));
    EXPECT_EQ(IdentityOfName(m_dir.FilePath("missing")), std::nullopt);
    EXPECT_EQ(IdentityOfName(strPath)->kind, SFileIdentity::EKind::File);
}

// Neither is opened, as opening a port may move its lines.
TEST(WinFileIdentity, ADeviceIsKnownByWhatItsNameStandsFor) {
    const std::optional<SFileIdentity> nul = IdentityOfName("NUL");
    ASSERT_TRUE(nul);
    EXPECT_EQ(nul->kind, SFileIdentity::EKind::Device);
    // The device prefix and the case of the letters make no difference to the identity.
    EXPECT_TRUE(AreOneFile(IdentityOfName("\\\\.\\nul"), nul));
    // A port name that stands for no device has no identity, just as a missing file has none.
    EXPECT_EQ(IdentityOfName("\\\\.\\COM250"), std::nullopt);
    // The first serial port, which a Wine prefix names by itself.
    const std::optional<SFileIdentity> port = IdentityOfName("\\\\.\\COM1");
    ASSERT_TRUE(port);
    EXPECT_EQ(port->kind, SFileIdentity::EKind::Device);
    EXPECT_TRUE(AreOneFile(IdentityOfName("com1"), port));
    EXPECT_FALSE(AreOneFile(port, nul));
}

TEST(WinFileIdentity, ANameIsMadeAbsoluteAndClean) {
    wchar_t achCurrent[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, achCurrent);
    std::string strCurrent = ToUtf8(achCurrent);
    // Only a drive's root comes with a backslash at its end, so one is added elsewhere and "x.kyc"
    // can follow directly.
    if (!strCurrent.ends_with('\\')) {
        strCurrent += '\\';
    }
    // The "." goes, ".." takes "b" with it, and the last backslash is dropped, leaving C:\a\c. A
    // root keeps its backslash, as "C:" alone means the current folder of that drive.
    EXPECT_EQ(CleanAbsoluteName("C:\\a\\.\\b\\..\\c\\"), "C:\\a\\c");
    EXPECT_EQ(CleanAbsoluteName("C:\\"), "C:\\");
    EXPECT_EQ(CleanAbsoluteName("x.kyc"), strCurrent + "x.kyc");
    EXPECT_EQ(CleanAbsoluteName("C:/a/b"), "C:\\a\\b");
}

}  // namespace

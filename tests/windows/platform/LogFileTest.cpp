// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "CWinTempFolder.h"
#include "ProbeProcess.h"
#include "platform/LogFile.h"
#include "platform/win32/WideText.h"

namespace {

// These cases append to a log file through CLogFile and read it back through a separate plain
// handle, so each check sees what reached the disk and not what the class remembers. A case that
// appends first opens the log and takes its lock. The last case starts the probe program as a
// second process, since a lock held elsewhere needs another holder. The files lie in a folder of
// the case's own.
const std::string kJapaneseName = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.log";

// As another program reads the log while this program's runs hold it open for appending.
std::string Content(const std::string& strPath) {
    // The log is still open for writing while this reads it, so without FILE_SHARE_WRITE the open
    // would fail with a sharing violation.
    const HANDLE hFile = CreateFileW(ToWide(strPath).c_str(), GENERIC_READ,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    char acContent[256] = {};
    DWORD nRead = 0;
    const bool bRead = ReadFile(hFile, acContent, sizeof acContent, &nRead, nullptr);
    CloseHandle(hFile);
    // A failed open ends here too, as ReadFile then fails on the invalid handle. Only the first
    // 256 bytes of a file are returned, so cases must keep theirs shorter.
    return bRead ? std::string(acContent, nRead) : std::string("(none)");
}

class WinLogFile : public ::testing::Test {
protected:
    CWinTempFolder m_dir;
};

TEST_F(WinLogFile, IsMadeWhenMissingAndEachLineGoesAtTheEnd) {
    const std::string strPath = m_dir.FilePath(kJapaneseName);
    CLogFile log;
    ASSERT_TRUE(log.Open(strPath));
    ASSERT_EQ(log.TryLock(), ELogLock::Taken);
    EXPECT_TRUE(log.AppendLine("one\n"));
    log.Unlock();
    // The first object stays open, only unlocked, so the second opens the file beside it and must
    // not truncate "one".
    CLogFile other;
    ASSERT_TRUE(other.Open(strPath));
    ASSERT_EQ(other.TryLock(), ELogLock::Taken);
    EXPECT_TRUE(other.AppendLine("two\n"));
    other.Unlock();
    EXPECT_EQ(Content(strPath), "one\ntwo\n");
    EXPECT_TRUE(AreOneFile(log.Identity(), other.Identity()));
}

TEST_F(WinLogFile, ALastLineWithoutItsLineFeedGetsOneFirst) {
    const std::string strPath = m_dir.Write("run.log", "cut");
    CLogFile log;
    ASSERT_TRUE(log.Open(strPath));
    ASSERT_EQ(log.TryLock(), ELogLock::Taken);
    EXPECT_TRUE(log.AppendLine("whole\n"));
    EXPECT_EQ(Content(strPath), "cut\nwhole\n");
}

TEST_F(WinLogFile, RefusesWhatIsNoDiskFile) {
    for (const std::string& strName : {m_dir.Path(), std::string("NUL"), std::string("COM1")}) {
        CLogFile log;
        EXPECT_FALSE(log.Open(strName)) << strName;
        EXPECT_FALSE(log.IsOpen());
    }
    CLogFile device;
    EXPECT_FALSE(device.Open("NUL"));
    EXPECT_TRUE(device.Failure().bNotRegularFile);
}

// Another process holds the lock: this one is told so, and takes it once that one let it go.
// Meanwhile the log can be read, as the lock covers no byte of it.
TEST_F(WinLogFile, ALockHeldByAnotherProcessIsToldApart) {
    const std::string strPath = m_dir.Write("run.log", "before\n");
    CChildProcess holder;
    ASSERT_TRUE(holder.Start(ProbePath(), {"hold-log", strPath}));
    // Waiting for this line makes sure the lock is held before TryLock asks; Start alone would
    // leave a race.
    ASSERT_EQ(OutputToALine(holder), "locked\n");
    CLogFile log;
    ASSERT_TRUE(log.Open(strPath));
    EXPECT_EQ(log.TryLock(), ELogLock::HeldElsewhere);
    EXPECT_EQ(Content(strPath), "before\n");
    holder.PassOn(EStopRequest::Interrupt);
    ASSERT_TRUE(holder.WaitForEnd(kProbeEndsWithinMs));
    EXPECT_EQ(holder.ExitCode(), 0);
    EXPECT_EQ(log.TryLock(), ELogLock::Taken);
}

}  // namespace

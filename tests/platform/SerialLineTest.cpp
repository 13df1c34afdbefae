// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "CPtyEnd.h"
#include "platform/SerialLine.h"
#include "platform/posix/SerialLockFile.h"

namespace {
// Tests the serial line against a pseudo-terminal whose far end plays the device. A typical case
// makes the far end, opens the line on its slave path, lets the far end send, stall or unplug, at
// times from its worker thread, and checks both the bytes and the time taken. Other cases cover
// the locks that keep a second holder out, and two count the reading thread's system calls or
// wake-ups through /proc. The far end is declared before the line in nearly all of them, so the
// line is destroyed first.
constexpr uint32_t kLineBaudRate = 19200;
// How much later than its limit a time-out may end on a loaded machine.
constexpr int64_t kLateMarginMs = 300;
// Serves as the silence that ends a Receive, as the limit of reads that should find nothing, and
// as the delay before a read case's later bytes.
constexpr int kQuietMs = 100;

int64_t ElapsedMs(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// Checks both sides: ending early is as much a failure as ending more than the margin late.
void ExpectWithinLimit(int64_t nElapsedMs, int64_t nLimitMs) {
    EXPECT_GE(nElapsedMs, nLimitMs);
    EXPECT_LE(nElapsedMs, nLimitMs + kLateMarginMs);
}

// Values run 3, 10, 17 and so on, wrapping at 256: index 36 gives 255 and index 37 gives 6. As 7
// is odd, no value repeats within 256 bytes, so a lost or swapped byte shows in a comparison.
Bytes Pattern(size_t nCount) {
    Bytes bytes(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        bytes[i] = uint8_t(i * 7 + 3);
    }
    return bytes;
}

// One time limit covers all the calls together. The read asks for 1000 ms, so a line that still
// waited on a dead port would overrun the 300 ms margin.
void ExpectEveryCallFailsAtOnce(CSerialLine& line) {
    const auto start = std::chrono::steady_clock::now();
    uint8_t aby[4] = {1, 2, 3, 4};
    EXPECT_FALSE(line.IsOpen());
    EXPECT_FALSE(line.Purge());
    EXPECT_FALSE(line.Write(aby, 4));
    EXPECT_EQ(line.Read(aby, 4, 1000), 0u);
    EXPECT_LE(ElapsedMs(start), kLateMarginMs);
}

// The read calls this thread has made, as the kernel counts them.
long ReadCallsOfThisThread() {
    std::ifstream io("/proc/thread-self/io");
    std::string strKey;
    long nValue = 0;
    while (io >> strKey >> nValue) {
        if (strKey == "syscr:") {
            return nValue;
        }
    }
    // Without the counter each call gives -1 and the difference between two calls is 0, which
    // fails the test's lower bound of 1 instead of passing unnoticed.
    return -1;
}

// The times this thread has gone to sleep and been woken, as the kernel counts them.
long WakeUpsOfThisThread() {
    std::ifstream status("/proc/thread-self/status");
    std::string strLine;
    const std::string strKey = "voluntary_ctxt_switches:";
    while (std::getline(status, strLine)) {
        // The key is also the tail of "nonvoluntary_ctxt_switches:", so it counts only at the
        // start of a line.
        if (strLine.rfind(strKey, 0) == 0) {
            return std::stol(strLine.substr(strKey.size()));
        }
    }
    return -1;
}

// With ten bits to a byte, 19200 baud gives about 520.8 microseconds and 300 baud about 33.3 ms.
// The product is ten thousand million, too large for 32 bits, hence the 64-bit cast.
std::chrono::nanoseconds ByteTime(uint32_t nBaudRate) {
    return std::chrono::nanoseconds(int64_t(CSerialLine::kWireBitsPerByte) * 1000000000 /
                                    nBaudRate);
}

// A process id that names no process: a child that has already been reaped.
pid_t GonePid() {
    const pid_t child = fork();
    if (child == 0) {
        // Leaves without running the exit handlers or flushing the output buffers that the child
        // copied from the test program.
        _exit(0);
    }
    // An ended child keeps its process id until it is waited for; only after this call is the id
    // free.
    waitpid(child, nullptr, 0);
    return child;
}

// Writes three lines: the process id, the program's name and a host name.
void WriteLockFile(const std::string& strPath, long nPid, const std::string& strProgram) {
    std::ofstream file(strPath);
    file << nPid << '\n' << strProgram << "\nsomehost\n";
}

// The name of the program a process runs, as its lock file would give it.
std::string ProgramOf(long nPid) {
    return std::filesystem::read_symlink("/proc/" + std::to_string(nPid) + "/exe").filename();
}

std::string FirstLineOf(const std::string& strPath) {
    std::ifstream file(strPath);
    std::string strLine;
    std::getline(file, strLine);
    return strLine;
}
}  // namespace

TEST(SerialLine, OpensAPtyAndMovesBytesBothWays) {
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    EXPECT_TRUE(line.IsOpen());
    EXPECT_EQ(line.PortName(), end.SlavePath());
    EXPECT_TRUE(line.Write(Bytes{0x39, 0x00, 0xFF}.data(), 3));
    EXPECT_EQ(end.Receive(kQuietMs), (Bytes{0x39, 0x00, 0xFF}));
    end.Send({0xD7, 0x01});
    uint8_t aby[2] = {};
    EXPECT_EQ(line.Read(aby, 2, 500), 2u);
    EXPECT_EQ(aby[0], 0xD7);
    EXPECT_EQ(aby[1], 0x01);
    line.Close();
    EXPECT_FALSE(line.IsOpen());
    EXPECT_EQ(line.PortName(), "");
}

// The terminal outlives the line while the device's side holds it: it must be free again.
TEST(SerialLine, KeepsTheTerminalExclusiveWhileOpenOnly) {
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    EXPECT_TRUE(end.IsExclusive());
    line.Close();
    EXPECT_FALSE(end.IsExclusive());
}

TEST(SerialLine, SetsTheLineTo19200Baud8N1RawWithoutFlowControl) {
    CPtyEnd end;
    // The far end has already made the terminal raw, so many of the expectations below would hold
    // even if Open did nothing. The opposite modes are set first to make Open undo them.
    termios before = end.LineSettings();
    before.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    // The character size is a field of several bits, so it is cleared before CS7 is put in.
    before.c_cflag = (before.c_cflag & ~tcflag_t(CSIZE)) | CS7;
    before.c_iflag |= IXON | IXOFF;
    before.c_lflag |= ICANON | ECHO | ISIG;
    cfsetspeed(&before, B9600);
    end.SetLineSettings(before);

    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    const termios after = end.LineSettings();
    EXPECT_EQ(cfgetospeed(&after), speed_t(B19200));
    EXPECT_EQ(cfgetispeed(&after), speed_t(B19200));
    EXPECT_EQ(after.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(after.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(after.c_iflag & (IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(after.c_oflag & OPOST, 0u);
}

TEST(SerialLine, DiscardsInputThatWaitedBeforeTheOpen) {
    CPtyEnd end;
    // The far end's own slave descriptor keeps the terminal open, so these bytes are already
    // waiting when the line opens.
    end.Send({0xD7, 0xD7});
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    uint8_t by = 0;
    EXPECT_EQ(line.Read(&by, 1, kQuietMs), 0u);
}

TEST(SerialLine, WhatIsNoUsablePortLeavesTheLineClosedAndThePortFree) {
    CPtyEnd end;
    // The last two entries name a good port with rates that must be refused, 0 and 12345. They are
    // the ones that could leave that port held, which the open after the loop checks.
    const std::pair<std::string, uint32_t> cases[] = {
        {"/dev/kelvoran-no-such-device", kLineBaudRate},
        {"", kLineBaudRate},
        {"/dev/null", kLineBaudRate},
        {end.SlavePath(), 0},
        {end.SlavePath(), 12345},
    };
    for (const auto& [strName, nRate] : cases) {
        SCOPED_TRACE(strName + " at " + std::to_string(nRate));
        CSerialLine line;
        EXPECT_FALSE(line.Open(strName, nRate));
        EXPECT_FALSE(line.IsOpen());
    }
    CSerialLine other;
    EXPECT_TRUE(other.Open(end.SlavePath(), kLineBaudRate));
}

TEST(SerialLine, OpenOnAnOpenLineKeepsIt) {
    CPtyEnd end;
    CPtyEnd another;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    // The second port is a free one, so the refusal can only come from the line being open
    // already.
    EXPECT_FALSE(line.Open(another.SlavePath(), kLineBaudRate));
    EXPECT_EQ(line.PortName(), end.SlavePath());
    EXPECT_TRUE(line.IsOpen());
}

// Another holder in any of the ways programs hold a port; this test runs as root on the build
// machine, which the terminal's own exclusive mode lets through.
struct SHolderCase {
    const char* pszName;
    // Takes hold of the device and returns the function that lets go of it, so each case carries
    // its own state from one step to the other.
    std::function<std::function<void()>(const std::string& strDevice)> hold;
};

TEST(SerialLine, APortAnotherHolderHasIsRefusedUntilItLetsGo) {
    const SHolderCase cases[] = {
        {"another line, also through a link",
         [](const std::string& strDevice) -> std::function<void()> {
             // The returned function shares ownership of this line, which keeps the port held
             // after the lambda has returned.
             auto first = std::make_shared<CSerialLine>();
             EXPECT_TRUE(first->Open(strDevice, kLineBaudRate));
             const std::string strLink =
                 (std::filesystem::temp_directory_path() / "kelvoran-line-link").string();
             // A link left by a run that broke off would make create_symlink throw.
             std::filesystem::remove(strLink);
             std::filesystem::create_symlink(strDevice, strLink);
             // The link's path differs from the device's, so comparing the names as given would
             // not be enough to refuse this open.
             CSerialLine second;
             EXPECT_FALSE(second.Open(strLink, kLineBaudRate));
             std::filesystem::remove(strLink);
             return [first] { first->Close(); };
         }},
        {"a program's lock and exclusive mode on the device",
         [](const std::string& strDevice) -> std::function<void()> {
             const int fd = open(strDevice.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
             EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
             EXPECT_EQ(ioctl(fd, TIOCEXCL), 0);
             return [fd] {
                 int nExclusive = 0;
                 EXPECT_EQ(ioctl(fd, TIOCGEXCL, &nExclusive), 0);
                 EXPECT_EQ(nExclusive, 1) << "the refused open gave up the holder's exclusive mode";
                 // Exclusive mode belongs to the terminal and not to the descriptor. As the far
                 // end keeps the terminal open, closing fd alone would leave the mode set and the
                 // later open could be refused.
                 ioctl(fd, TIOCNXCL);
                 close(fd);
             };
         }},
        {"a lock file of a live process",
         [](const std::string& strDevice) -> std::function<void()> {
             const std::string strLock = SerialLockFilePath(strDevice);
             // The parent process is certainly alive and is not this one, and its real program
             // name makes the lock look current.
             WriteLockFile(strLock, long(getppid()), ProgramOf(long(getppid())));
             return [strLock] { std::filesystem::remove(strLock); };
         }},
        {"a lock file of a live process without a name",
         [](const std::string& strDevice) -> std::function<void()> {
             const std::string strLock = SerialLockFilePath(strDevice);
             WriteLockFile(strLock, long(getppid()), "");
             return [strLock] { std::filesystem::remove(strLock); };
         }},
    };
    for (const SHolderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPtyEnd end;
        // The port is held before the line tries it. After letting go, the same line object has to
        // open, which also shows that the refused attempt left nothing behind.
        const std::function<void()> letGo = c.hold(end.SlavePath());
        CSerialLine line;
        EXPECT_FALSE(line.Open(end.SlavePath(), kLineBaudRate));
        EXPECT_FALSE(line.IsOpen());
        letGo();
        EXPECT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    }
}

TEST(SerialLine, HoldsALockFileWhileOpenAndTakesOverOneLeftBehind) {
    CPtyEnd end;
    const std::string strLock = SerialLockFilePath(end.SlavePath());
    ASSERT_FALSE(strLock.empty());
    // The lock's owner is gone, so Open has to replace the file with one that names this process.
    WriteLockFile(strLock, long(GonePid()), "someprogram");
    {
        CSerialLine line;
        ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
        EXPECT_EQ(FirstLineOf(strLock), std::to_string(getpid()));
        const int fd = open(strLock.c_str(), O_RDONLY | O_CLOEXEC);
        // A lock taken through a separate open conflicts even within one process. That the shared
        // lock is refused shows that the line holds an exclusive one on the file.
        EXPECT_NE(flock(fd, LOCK_SH | LOCK_NB), 0);
        close(fd);
    }
    EXPECT_FALSE(std::filesystem::exists(strLock));
}

// A killed program's lock names a process id that another program has taken since.
TEST(SerialLine, TakesOverALockWhoseProcessIdAnotherProgramTookSince) {
    CPtyEnd end;
    const std::string strLock = SerialLockFilePath(end.SlavePath());
    ASSERT_FALSE(strLock.empty());
    // The process id is alive but runs a program of another name, so the lock counts as left
    // behind.
    WriteLockFile(strLock, long(getppid()), "kelvoran-update-cli-gone");
    CSerialLine line;
    EXPECT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    EXPECT_EQ(FirstLineOf(strLock), std::to_string(getpid()));
}

struct SReadCase {
    const char* pszName;
    Bytes sentBefore;
    // Sent kQuietMs after the read case starts, from the far end's worker thread; when empty,
    // nothing more is sent.
    Bytes sentLater;
    size_t nWanted;
    uint32_t nTimeoutMs;
    size_t nExpected;
    // Whether the read waits out its limit.
    bool bTimesOut;
};

class SerialLineRead : public testing::TestWithParam<SReadCase> {};

TEST_P(SerialLineRead, ReadsWhatArrivesWithinTheDeadline) {
    const SReadCase& c = GetParam();
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    end.Send(c.sentBefore);
    if (!c.sentLater.empty()) {
        end.Later(kQuietMs, [&end, later = c.sentLater] { end.Send(later); });
    }
    // One byte more than wanted, filled with 0xEE: if it has changed after the read, the read
    // wrote past the count it was given.
    Bytes got(c.nWanted + 1, 0xEE);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.Read(got.data(), c.nWanted, c.nTimeoutMs), c.nExpected);
    if (c.bTimesOut) {
        ExpectWithinLimit(ElapsedMs(start), c.nTimeoutMs);
    } else {
        // At most 400 ms, while the limits of these cases are 1000 ms or more: the read has to
        // return once it has its bytes.
        EXPECT_LE(ElapsedMs(start), kQuietMs + kLateMarginMs);
    }
    // What is expected is the start of everything sent, in order. In PartInPieces 0x11 and 0x22
    // are joined and cut to 2 bytes, although 4 were wanted.
    Bytes all = c.sentBefore;
    all.insert(all.end(), c.sentLater.begin(), c.sentLater.end());
    all.resize(c.nExpected);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + long(c.nExpected)), all);
    EXPECT_EQ(got[c.nWanted], 0xEE);
    // What arrived was consumed; later bytes come on their own.
    end.Send({0x5A});
    uint8_t by = 0;
    EXPECT_EQ(line.Read(&by, 1, 500), 1u);
    EXPECT_EQ(by, 0x5A);
    EXPECT_TRUE(line.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SerialLineRead,
    testing::Values(SReadCase{"AllThereAlready", {0x11, 0x22, 0x33}, {}, 3, 2000, 3, false},
                    SReadCase{"AllInPieces", {0x11}, {0x22, 0x33}, 3, 2000, 3, false},
                    SReadCase{"Part", {0x11, 0x22}, {}, 4, 300, 2, true},
                    SReadCase{"PartInPieces", {0x11}, {0x22}, 4, 300, 2, true},
                    SReadCase{"None", {}, {}, 1, 200, 0, true},
                    SReadCase{"CountZero", {}, {}, 0, 2000, 0, false},
                    SReadCase{"MoreThanAWaitTakes", Pattern(300), {}, 300, 1000, 300, false}),
    [](const testing::TestParamInfo<SReadCase>& info) { return info.param.pszName; });

// The adapter echoes a frame byte by byte at the line's pace: the read is woken once for the
// whole echo, not once a byte.
TEST(SerialLine, AWholeEchoWakesTheReadOnce) {
    constexpr size_t kFrameBytes = 22;
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    const Bytes frame = Pattern(kFrameBytes);
    end.Later(10, [&end, &frame] {
        for (const uint8_t by : frame) {
            end.Send({by});
            // About one byte's wire time at 19200 baud, so the whole echo takes at least 11 ms and
            // cannot be there at once.
            std::this_thread::sleep_for(std::chrono::microseconds(520));
        }
    });
    // Reading the counter makes read calls itself. Two readings in a row give that cost, which is
    // taken off later. If one reading costs 3 and the counter goes from 103 to 107 across the
    // line's read, 107 - 103 - 3 leaves 1 call.
    const long nProbe = ReadCallsOfThisThread();
    const long nProbeCost = ReadCallsOfThisThread() - nProbe;
    const long nBefore = ReadCallsOfThisThread();
    Bytes got(kFrameBytes);
    ASSERT_EQ(line.Read(got.data(), kFrameBytes, 2000), kFrameBytes);
    const long nReads = ReadCallsOfThisThread() - nBefore - nProbeCost;
    EXPECT_EQ(got, frame);
    EXPECT_GE(nReads, 1);
    EXPECT_LE(nReads, 2);
}

// The adapter's echo comes a byte at a time at the line's pace, and the kernel wakes a thread
// that polls a terminal for every byte that arrives: the read sleeps through most of them.
TEST(SerialLine, AnEchoAtTheLinesPaceWakesTheReadingThreadAFewTimesOnly) {
    constexpr size_t kFrameBytes = 22;
    constexpr long kMostWakeUps = 4;
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    const Bytes frame = Pattern(kFrameBytes);
    end.Later(10, [&end, &frame] {
        const auto start = std::chrono::steady_clock::now();
        for (size_t i = 0; i < frame.size(); ++i) {
            // Each byte has its due time counted from the start, so late wake-ups do not add up:
            // the last of the 22, at index 21, is due after about 10.9 ms.
            std::this_thread::sleep_until(start + long(i) * ByteTime(kLineBaudRate));
            end.Send({frame[i]});
        }
    });
    // The counter belongs to this thread alone, so the sleeps of the worker that sends the bytes
    // do not count.
    const long nBefore = WakeUpsOfThisThread();
    Bytes got(kFrameBytes);
    ASSERT_EQ(line.Read(got.data(), kFrameBytes, 2000), kFrameBytes);
    const long nWakeUps = WakeUpsOfThisThread() - nBefore;
    EXPECT_EQ(got, frame);
    EXPECT_GE(nWakeUps, 1);
    EXPECT_LE(nWakeUps, kMostWakeUps);
}

// A line that hands a whole echo over at once, as a pseudo-terminal does, is read as soon as it
// is there: at 300 baud its bytes' wire time would be 733 ms.
TEST(SerialLine, AnEchoThatArrivesAtOnceIsReadWithoutWaitingForItsWireTime) {
    constexpr size_t kFrameBytes = 22;
    constexpr uint32_t kSlowBaudRate = 300;
    // Makes sure that the test can tell the difference: the wire time of 733 ms is more than twice
    // the 300 ms margin, so a read that slept through it would fail the time check below.
    ASSERT_GT(long(kFrameBytes) * ByteTime(kSlowBaudRate),
              std::chrono::milliseconds(2 * kLateMarginMs));
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kSlowBaudRate));
    const Bytes frame = Pattern(kFrameBytes);
    end.Later(10, [&end, &frame] { end.Send(frame); });
    Bytes got(kFrameBytes);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(line.Read(got.data(), kFrameBytes, 5000), kFrameBytes);
    EXPECT_LE(ElapsedMs(start), kLateMarginMs);
    EXPECT_EQ(got, frame);
}

// A one-byte reply to bytes written cannot be whole before they have left, on a line that keeps
// its baud rate: the wait for it sleeps through their wire time (at 300 baud 22 bytes take
// 733 ms), but never past its deadline and not for bytes a purge took back. A line that has not
// shown its rate (a pseudo-terminal hands bytes over at once) is read as soon as the reply is
// there.
struct SReplyCase {
    const char* pszName;
    // The line has already seen a reply come later than the wire time of the byte before it, so it
    // may trust its baud rate.
    bool bRateShown;
    bool bPurgeAfterWrite;
    bool bReply;
    uint32_t nTimeoutMs;
    size_t nExpected;
    // The bounds of the read's duration. The margin for a loaded machine is added to the upper one
    // only, by the test.
    int64_t nAtLeastMs;
    int64_t nAtMostMs;
};

class SerialLineReply : public testing::TestWithParam<SReplyCase> {};

// One byte there and a reply that comes well after its wire time, as on a line at its rate.
void ShowTheLinesRate(CSerialLine& line, CPtyEnd& end) {
    // At 300 baud one byte takes about 33 ms, so a reply after 60 ms fits a line that keeps its
    // rate.
    constexpr int kAfterTheByteMs = 60;
    ASSERT_TRUE(line.Write(Bytes{0x55}.data(), 1));
    end.Later(kAfterTheByteMs, [&end] { end.Send({0x30}); });
    uint8_t byReply = 0;
    ASSERT_EQ(line.Read(&byReply, 1, 2000), 1U);
}

TEST_P(SerialLineReply, WaitsForTheBytesWrittenOnALineThatKeepsItsRate) {
    constexpr size_t kWrittenBytes = 22;
    constexpr uint32_t kSlowBaudRate = 300;
    const SReplyCase& c = GetParam();
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kSlowBaudRate));
    if (c.bRateShown) {
        ShowTheLinesRate(line, end);
    }
    ASSERT_TRUE(line.Write(Pattern(kWrittenBytes).data(), kWrittenBytes));
    if (c.bPurgeAfterWrite) {
        // The purge comes after the write and before the read, so the 22 bytes no longer count as
        // being on their way and the read has nothing to sleep through.
        ASSERT_TRUE(line.Purge());
    }
    if (c.bReply) {
        // The reply is there after 10 ms in each case that has one. How much later the read
        // returns shows whether it slept for the written bytes.
        end.Later(10, [&end] { end.Send({0x30}); });
    }
    uint8_t byReply = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(line.Read(&byReply, 1, c.nTimeoutMs), c.nExpected);
    const int64_t nElapsedMs = ElapsedMs(start);
    EXPECT_GE(nElapsedMs, c.nAtLeastMs);
    EXPECT_LE(nElapsedMs, c.nAtMostMs + kLateMarginMs);
}

// With the rate shown, 22 bytes take 733 ms, so the read may not return before 500 ms although the
// reply came at 10 ms. Without a reply the 100 ms limit is shorter than the wire time and has to
// win.
INSTANTIATE_TEST_SUITE_P(
    Table, SerialLineReply,
    testing::Values(SReplyCase{"RateNotShown", false, false, true, 3000, 1, 0, 10},
                    SReplyCase{"RateShown", true, false, true, 3000, 1, 500, 750},
                    SReplyCase{"RateShownNoReply", true, false, false, 100, 0, 100, 100},
                    SReplyCase{"RateShownAfterAPurge", true, true, true, 3000, 1, 0, 10}),
    [](const testing::TestParamInfo<SReplyCase>& info) { return info.param.pszName; });

TEST(SerialLine, AStalledWriteGivesUpAfterItsLimitAndDiscardsWhatIsPending) {
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    // 255 bytes of ten bits at 19200 baud take 132.8 ms, rounded up to 133, on top of a fixed 2000
    // ms.
    EXPECT_EQ(CSerialLine::WriteLimitMs(255, kLineBaudRate), 2000u + 133u);
    end.SetOutputStopped(true);
    const Bytes bytes = Pattern(255);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(line.Write(bytes.data(), bytes.size()));
    ExpectWithinLimit(ElapsedMs(start), CSerialLine::WriteLimitMs(255, kLineBaudRate));
    end.SetOutputStopped(false);
    // Output runs again, yet nothing arrives: the failed write took its bytes back. Otherwise they
    // would reach the device ahead of the next command.
    EXPECT_TRUE(end.Receive(kQuietMs).empty());
    EXPECT_TRUE(line.Write(Bytes{0x31}.data(), 1));
    EXPECT_EQ(end.Receive(kQuietMs), Bytes{0x31});
}

TEST(SerialLine, AStalledWriteThatResumesInTimeCompletes) {
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    end.SetOutputStopped(true);
    // Well inside the 2133 ms that a write of 255 bytes may take.
    end.Later(200, [&end] { end.SetOutputStopped(false); });
    const Bytes bytes = Pattern(255);
    EXPECT_TRUE(line.Write(bytes.data(), bytes.size()));
    EXPECT_EQ(end.Receive(kQuietMs), bytes);
}

TEST(SerialLine, PurgeDiscardsWhatWasReceivedButNotRead) {
    CPtyEnd end;
    CSerialLine line;
    ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
    end.Send({0x01, 0x02, 0x03});
    uint8_t by = 0;
    // Takes one byte of three, so that unread input is left for the purge.
    ASSERT_EQ(line.Read(&by, 1, 500), 1u);
    // Lets the remaining bytes arrive first; one that came after the purge would be read below.
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_TRUE(line.Purge());
    EXPECT_EQ(line.Read(&by, 1, kQuietMs), 0u);
    end.Send({0x06});
    EXPECT_EQ(line.Read(&by, 1, 500), 1u);
    EXPECT_EQ(by, 0x06);
}

struct SUnplugCase {
    const char* pszName;
    // When the device goes: before the call (0) or while it waits.
    int nUnplugAfterMs;
    // The call that meets the unplugging; it checks its own result, and the loop checks the time
    // and the state of the line afterwards.
    std::function<void(CPtyEnd&, CSerialLine&)> call;
};

TEST(SerialLine, AVanishedDeviceFailsTheCallAndEveryLaterOneAtOnce) {
    const SUnplugCase cases[] = {
        {"seen by the next read", 0,
         [](CPtyEnd&, CSerialLine& line) {
             uint8_t by = 0;
             EXPECT_EQ(line.Read(&by, 1, 3000), 0u);
         }},
        {"during a read", 200,
         [](CPtyEnd&, CSerialLine& line) {
             uint8_t by = 0;
             EXPECT_EQ(line.Read(&by, 1, 3000), 0u);
         }},
        // The hang-up discards what the terminal held unread.
        {"during a read that has part of its bytes", 200,
         [](CPtyEnd& end, CSerialLine& line) {
             end.Send({0x11});
             uint8_t aby[4] = {};
             // The byte that did arrive may be returned or lost with the hang-up, so both 0 and 1
             // are accepted.
             EXPECT_LT(line.Read(aby, 4, 3000), 4u);
         }},
        {"seen by the next write", 0,
         [](CPtyEnd&, CSerialLine& line) {
             const Bytes bytes = Pattern(255);
             EXPECT_FALSE(line.Write(bytes.data(), bytes.size()));
         }},
        {"during a stalled write", 200,
         [](CPtyEnd& end, CSerialLine& line) {
             // With the output stopped, the write is still waiting when the device goes after 200
             // ms.
             end.SetOutputStopped(true);
             const Bytes bytes = Pattern(255);
             EXPECT_FALSE(line.Write(bytes.data(), bytes.size()));
         }},
        {"while idle", 0, [](CPtyEnd&, CSerialLine&) {}},
    };
    for (const SUnplugCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CPtyEnd end;
        CSerialLine line;
        ASSERT_TRUE(line.Open(end.SlavePath(), kLineBaudRate));
        if (c.nUnplugAfterMs == 0) {
            end.Unplug();
        } else {
            end.Later(c.nUnplugAfterMs, [&end] { end.Unplug(); });
        }
        const auto start = std::chrono::steady_clock::now();
        c.call(end, line);
        // At most 500 ms for the late cases, far below the 3000 ms of the reads and the 2133 ms of
        // the stalled write, so running into the time limit cannot pass for noticing the hang-up.
        EXPECT_LE(ElapsedMs(start), c.nUnplugAfterMs + kLateMarginMs);
        // In the idle case no call has touched the line yet, so the IsOpen in here is the first
        // that can notice the loss.
        ExpectEveryCallFailsAtOnce(line);
        // Nobody called Close: noticing the loss has to remove the lock file as well, while the
        // line object still exists.
        EXPECT_FALSE(std::filesystem::exists(SerialLockFilePath(end.SlavePath())));
    }
}

TEST(SerialLine, AfterAVanishedDeviceTheSameLineOpensTheOneThatComesBack) {
    // Declared outside the block, so that the line outlives the first device and is used again for
    // the second.
    CSerialLine line;
    {
        CPtyEnd gone;
        ASSERT_TRUE(line.Open(gone.SlavePath(), kLineBaudRate));
        gone.Unplug();
        // No read or write comes before this, so IsOpen has to find the hang-up by itself. The
        // line is then opened again without a Close.
        EXPECT_FALSE(line.IsOpen());
    }
    CPtyEnd back;
    ASSERT_TRUE(line.Open(back.SlavePath(), kLineBaudRate));
    back.Send({0xD7});
    uint8_t by = 0;
    EXPECT_EQ(line.Read(&by, 1, 500), 1u);
    EXPECT_EQ(by, 0xD7);
}

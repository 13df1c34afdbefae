// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows serial line under Wine on a pseudo-terminal that the prefix names as a COM port:
// the line's calls made by the probe, the device's side watched here.
#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "CPtyEnd.h"
#include "CWineLineProbe.h"

namespace {
// How much later than its limit a time-out may end on a loaded machine, and how much earlier
// Wine's driver time-out may end (it keeps time to about 1.5 ms).
constexpr long kLateMarginMs = 300;
constexpr long kEarlyMarginMs = 3;
// Long enough to take silence as final, and also the delay before bytes that are to arrive during
// a read.
constexpr int kQuietMs = 100;
constexpr uint32_t kFullWriteLimitMs = 2000 + 133;

// Both bounds matter: a call that gave up early fails as surely as one that hung. A limit of 300
// ms passes from 297 to 600.
void ExpectWithinLimit(long nElapsedMs, long nLimitMs) {
    EXPECT_GE(nElapsedMs, nLimitMs - kEarlyMarginMs);
    EXPECT_LE(nElapsedMs, nLimitMs + kLateMarginMs);
}

// Bytes run 3, 10, 17 and wrap at 256, so index 36 gives 255 and index 37 gives 6. As 7 is odd, no
// value repeats within 256 bytes, and a lost or shifted byte shows.
Bytes Pattern(size_t nCount) {
    Bytes bytes(nCount);
    for (size_t i = 0; i < nCount; ++i) {
        bytes[i] = uint8_t(i * 7 + 3);
    }
    return bytes;
}

// A COM name of the pseudo-terminal's own, so that cases sharing a prefix never meet.
std::string ComNameFor(const CPtyEnd& end) {
    // A slave path ending in "/4" gives COM14. The last part of the path must be a number, or stoi
    // throws.
    const std::string strSlave = end.SlavePath();
    return "COM" + std::to_string(10 + std::stoi(strSlave.substr(strSlave.rfind('/') + 1)));
}

class SerialLineUnderWine : public testing::Test {
protected:
    // Each case starts with the line open under the name MapPort gave back; a case that needs
    // another start closes it first.
    void SetUp() override {
        m_strPort = m_probe.MapPort(ComNameFor(m_end), m_end.SlavePath());
        ASSERT_TRUE(m_probe.Open(m_strPort));
    }

    void ExpectEveryCallFailsAtOnce() {
        EXPECT_FALSE(m_probe.IsOpen());
        EXPECT_FALSE(m_probe.Purge());
        const auto [bWritten, nWriteMs] = m_probe.Write({1, 2, 3, 4});
        EXPECT_FALSE(bWritten);
        EXPECT_LE(nWriteMs, kLateMarginMs);
        // The read may take a second, so an end within 300 ms shows that it failed at once and did
        // not wait for bytes.
        const CWineLineProbe::SRead read = m_probe.Read(4, 1000);
        EXPECT_TRUE(read.bytes.empty());
        EXPECT_LE(read.nElapsedMs, kLateMarginMs);
    }

    // Declared before the probe and so destroyed after it: the pseudo-terminal outlasts the
    // process that has it open.
    CPtyEnd m_end;
    CWineLineProbe m_probe;
    std::string m_strPort;
};
}  // namespace

TEST_F(SerialLineUnderWine, SetsTheLineTo19200Baud8N1RawWithoutFlowControl) {
    ASSERT_EQ(m_probe.Ask("close"), "close");
    // Parity, stop bits, byte size, flow control, line mode and speed are first set to the
    // opposite of what is wanted, so the checks after the open cannot pass on settings that were
    // there already.
    termios before = m_end.LineSettings();
    before.c_cflag |= PARENB | CSTOPB | CRTSCTS;
    before.c_cflag = (before.c_cflag & ~tcflag_t(CSIZE)) | CS7;
    before.c_iflag |= IXON | IXOFF;
    before.c_lflag |= ICANON | ECHO | ISIG;
    cfsetspeed(&before, B9600);
    m_end.SetLineSettings(before);

    ASSERT_TRUE(m_probe.Open(m_strPort));
    const termios after = m_end.LineSettings();
    EXPECT_EQ(cfgetospeed(&after), speed_t(B19200));
    EXPECT_EQ(cfgetispeed(&after), speed_t(B19200));
    EXPECT_EQ(after.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(after.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(after.c_iflag & (IXON | IXOFF | IXANY), 0u);
    EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(after.c_oflag & OPOST, 0u);
}

TEST_F(SerialLineUnderWine, MovesBytesBothWaysAndClosesByItsComName) {
    EXPECT_TRUE(m_probe.IsOpen());
    EXPECT_EQ(m_probe.Ask("name"), "name " + m_strPort);
    EXPECT_TRUE(m_probe.Write({0x39, 0x00, 0xFF}).first);
    EXPECT_EQ(m_end.Receive(kQuietMs), (Bytes{0x39, 0x00, 0xFF}));
    m_end.Send({0xD7, 0x01});
    EXPECT_EQ(m_probe.Read(2, 500).bytes, (Bytes{0xD7, 0x01}));
    EXPECT_EQ(m_probe.Ask("close"), "close");
    EXPECT_FALSE(m_probe.IsOpen());
    // A closed line has an empty name, so the answer ends in the space after the verb.
    EXPECT_EQ(m_probe.Ask("name"), "name ");
    EXPECT_TRUE(m_probe.Open(m_strPort));
}

TEST_F(SerialLineUnderWine, DiscardsInputThatWaitedBeforeTheOpen) {
    ASSERT_EQ(m_probe.Ask("close"), "close");
    m_end.Send({0xD7, 0xD7});
    ASSERT_TRUE(m_probe.Open(m_strPort));
    EXPECT_TRUE(m_probe.Read(1, kQuietMs).bytes.empty());
}

TEST_F(SerialLineUnderWine, OpenOnAnOpenLineKeepsIt) {
    EXPECT_FALSE(m_probe.Open(m_strPort));
    EXPECT_TRUE(m_probe.IsOpen());
    // A byte still coming through shows that the refused open left the first connection working,
    // and not just marked as open.
    m_end.Send({0x42});
    EXPECT_EQ(m_probe.Read(1, 500).bytes, Bytes{0x42});
}

// The prefix's names that lead to no serial port, and names that are no port's at all.
TEST_F(SerialLineUnderWine, WhatIsNoSerialPortIsRefused) {
    const std::string strFile = std::filesystem::temp_directory_path() / "kelvoran-not-a-port";
    std::ofstream(strFile) << "x";
    const std::string names[] = {
        m_probe.MapPort("COM251", ""),
        m_probe.MapPort("COM252", "/dev/null"),
        m_probe.MapPort("COM253", strFile),
        "NUL",
        "C:",
        "",
        "COM252\\..\\" + m_strPort,
    };
    // An open line refuses any further open, so without this close the refusals below would say
    // nothing about the names.
    ASSERT_EQ(m_probe.Ask("close"), "close");
    for (const std::string& strName : names) {
        SCOPED_TRACE(strName);
        EXPECT_FALSE(m_probe.Open(strName));
        EXPECT_FALSE(m_probe.IsOpen());
    }
    // The name is good here and the rate of zero alone causes the refusal. The open after it shows
    // that no refusal spoiled the line for later use.
    EXPECT_EQ(m_probe.Ask("open " + m_strPort + " 0"), "open 0");
    EXPECT_TRUE(m_probe.Open(m_strPort));
    std::filesystem::remove(strFile);
}

// Another holder cannot be shown under Wine, which lets a second opener in.
TEST_F(SerialLineUnderWine, AProbeTellsATerminalFromWhatIsNone) {
    ASSERT_EQ(m_probe.Ask("close"), "close");
    EXPECT_EQ(m_probe.Ask("probe " + m_strPort), "probe terminal");
    EXPECT_EQ(m_probe.Ask("probe " + m_probe.MapPort("COM252", "/dev/null")), "probe noterminal");
    EXPECT_EQ(m_probe.Ask("probe " + m_probe.MapPort("COM251", "")), "probe none");
    // The path ends in a name that does lead to a terminal, so "none" shows that the name was
    // refused as a whole.
    EXPECT_EQ(m_probe.Ask("probe COM252\\..\\" + m_strPort), "probe none");
    EXPECT_TRUE(m_probe.Open(m_strPort));
}

// What is expected is the first nExpected bytes of sentBefore followed by sentLater.
struct SReadCase {
    const char* pszName;
    Bytes sentBefore;
    Bytes sentLater;
    size_t nWanted;
    uint32_t nTimeoutMs;
    size_t nExpected;
    // Whether the read waits out its limit.
    bool bTimesOut;
};

class SerialLineUnderWineRead : public SerialLineUnderWine,
                                public testing::WithParamInterface<SReadCase> {};

TEST_P(SerialLineUnderWineRead, ReadsWhatArrivesWithinTheDeadlineAndConsumesIt) {
    const SReadCase& c = GetParam();
    m_end.Send(c.sentBefore);
    if (!c.sentLater.empty()) {
        // The bytes are copied into the callback, which sends them while the read below is already
        // waiting.
        m_end.Later(kQuietMs, [this, later = c.sentLater] { m_end.Send(later); });
    }
    const CWineLineProbe::SRead read = m_probe.Read(c.nWanted, c.nTimeoutMs);
    if (c.bTimesOut) {
        ExpectWithinLimit(read.nElapsedMs, c.nTimeoutMs);
    } else {
        // At most 400 ms, well below the limits of 1000 and 2000 ms in these cases, so the read
        // returned on its last byte and not on its deadline.
        EXPECT_LE(read.nElapsedMs, kQuietMs + kLateMarginMs);
    }
    Bytes all = c.sentBefore;
    all.insert(all.end(), c.sentLater.begin(), c.sentLater.end());
    all.resize(c.nExpected);
    EXPECT_EQ(read.bytes, all);
    // A new byte must be the next one read: anything the first read returned but left in the queue
    // would come out ahead of it.
    m_end.Send({0x5A});
    EXPECT_EQ(m_probe.Read(1, 500).bytes, Bytes{0x5A});
    EXPECT_TRUE(m_probe.IsOpen());
}

// "Part" wants 4 bytes, gets 2 and must last 297 to 600 ms. "CountZero" has a limit of 2000 ms but
// must return without waiting for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SerialLineUnderWineRead,
    testing::Values(SReadCase{"AllThereAlready", {0x11, 0x22, 0x33}, {}, 3, 2000, 3, false},
                    SReadCase{"AllInPieces", {0x11}, {0x22, 0x33}, 3, 2000, 3, false},
                    SReadCase{"Part", {0x11, 0x22}, {}, 4, 300, 2, true},
                    SReadCase{"PartInPieces", {0x11}, {0x22}, 4, 300, 2, true},
                    SReadCase{"None", {}, {}, 1, 200, 0, true},
                    SReadCase{"CountZero", {}, {}, 0, 2000, 0, false},
                    SReadCase{"MoreThanAWaitTakes", Pattern(300), {}, 300, 1000, 300, false}),
    [](const testing::TestParamInfo<SReadCase>& info) { return info.param.pszName; });

TEST_F(SerialLineUnderWine, PurgeDiscardsWhatWasReceivedButNotRead) {
    m_end.Send({0x01, 0x02, 0x03});
    ASSERT_EQ(m_probe.Read(1, 500).bytes, Bytes{0x01});
    // Gives the two remaining bytes time to arrive, since a purge can drop only what has been
    // received.
    std::this_thread::sleep_for(std::chrono::milliseconds(kQuietMs));
    EXPECT_TRUE(m_probe.Purge());
    EXPECT_TRUE(m_probe.Read(1, kQuietMs).bytes.empty());
    m_end.Send({0x06});
    EXPECT_EQ(m_probe.Read(1, 500).bytes, Bytes{0x06});
}

TEST_F(SerialLineUnderWine, AStalledWriteGivesUpAfterItsLimitAndDiscardsWhatIsPending) {
    m_end.SetOutputStopped(true);
    const auto [bWritten, nElapsedMs] = m_probe.Write(Pattern(255));
    EXPECT_FALSE(bWritten);
    ExpectWithinLimit(nElapsedMs, kFullWriteLimitMs);
    // Output flows again, so any of the 255 bytes still queued would now reach this end. Silence
    // shows they were discarded, and the next write must arrive alone.
    m_end.SetOutputStopped(false);
    EXPECT_TRUE(m_end.Receive(kQuietMs).empty());
    EXPECT_TRUE(m_probe.Write({0x31}).first);
    EXPECT_EQ(m_end.Receive(kQuietMs), Bytes{0x31});
}

TEST_F(SerialLineUnderWine, TheOtherEndClosingDuringAReadEndsTheLine) {
    m_end.Later(200, [this] { m_end.Unplug(); });
    const CWineLineProbe::SRead read = m_probe.Read(1, 3000);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_LE(read.nElapsedMs, 200 + kLateMarginMs);
    ExpectEveryCallFailsAtOnce();
}

struct SGoneCase {
    const char* pszName;
    const char* pszCommand;
};

class SerialLineUnderWineGone : public SerialLineUnderWine,
                                public testing::WithParamInterface<SGoneCase> {};

TEST_P(SerialLineUnderWineGone, TheOtherEndClosedFailsTheNextCallAndEveryLaterOneAtOnce) {
    m_end.Unplug();
    // The answer is not checked: this call is the one that meets the closed end, and the checks
    // are on the calls after it.
    m_probe.Ask(GetParam().pszCommand);
    ExpectEveryCallFailsAtOnce();
    EXPECT_FALSE(m_probe.Open(m_strPort));
}

// Each kind of call gets a turn at being the first to meet the closed end, with a fresh probe and
// terminal.
INSTANTIATE_TEST_SUITE_P(
    Calls, SerialLineUnderWineGone,
    testing::Values(SGoneCase{"Read", "read 1 3000"}, SGoneCase{"Write", "write 0102"},
                    SGoneCase{"Purge", "purge"}, SGoneCase{"IsOpen", "isopen"}),
    [](const testing::TestParamInfo<SGoneCase>& info) { return info.param.pszName; });

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <termios.h>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "CPtyPeer.h"
#include "serial/CSerialPort.h"

namespace {
constexpr uint32_t kLineBaudRate = 19200;
constexpr uint32_t kEchoLimitMs = 500;
// The write limit for 255 bytes: 2000 ms and their time on the wire at 19200 baud.
constexpr int64_t kFullWriteLimitMs = 2000 + 133;
// How much later than its limit a time-out may end on a loaded machine.
constexpr int64_t kLateMarginMs = 300;
constexpr int kQuietMs = 100;

std::string Pattern(int nCount) {
    std::string bytes;
    for (int i = 0; i < nCount; ++i) {
        bytes.push_back(char(i * 7 + 3));
    }
    return bytes;
}

void ExpectWithinLimit(int64_t nElapsedMs, int64_t nLimitMs) {
    EXPECT_GE(nElapsedMs, nLimitMs);
    EXPECT_LE(nElapsedMs, nLimitMs + kLateMarginMs);
}

void ExpectEveryCallFails(CSerialPort& port) {
    QElapsedTimer clock;
    clock.start();
    uint8_t aby[4] = {1, 2, 3, 4};
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Purge());
    EXPECT_FALSE(port.Write(aby, 4));
    EXPECT_FALSE(port.Read(aby, 4, 1000));
    EXPECT_FALSE(port.Read(aby, 0, 1000));
    EXPECT_FALSE(port.SendByte(0xD6));
    EXPECT_LE(clock.elapsed(), kLateMarginMs);
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Lets the event loop run, as the window's pump does between frames: the port may take in what
// has arrived meanwhile.
void RunEventLoopFor(int nMs) {
    QEventLoop loop;
    QTimer::singleShot(nMs, &loop, &QEventLoop::quit);
    loop.exec();
}

struct SSerialCase {
    const char* pszName;
    bool bNoEcho;
    std::function<void(CPtyPeer&, CSerialPort&)> run;
};

const SSerialCase kCases[] = {
    {"CountZeroReadsAtOnceAndWritesNothing", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         uint8_t aby[1] = {0x42};
         QElapsedTimer clock;
         clock.start();
         EXPECT_TRUE(port.Read(aby, 0, 2000));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         EXPECT_FALSE(port.Write(aby, 0));
         EXPECT_TRUE(peer.Receive(kQuietMs).empty());
     }},
    {"Count255MovesInOneCallEachWay", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         const std::string bytes = Pattern(255);
         EXPECT_TRUE(port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), 255));
         EXPECT_EQ(peer.Receive(kQuietMs), bytes);
         peer.Send(bytes);
         uint8_t aby[255] = {};
         EXPECT_TRUE(port.Read(aby, 255, 1000));
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(aby), 255), bytes);
     }},
    {"OpenOnAnOpenPortKeepsItAndTakesTheNewFlag", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         EXPECT_FALSE(port.Open(peer.PortName(), true, kLineBaudRate));
         EXPECT_TRUE(port.IsOpen());
         EXPECT_TRUE(port.NoEcho());
         const uint8_t by = 0x5A;
         EXPECT_TRUE(port.Write(&by, 1));
         EXPECT_EQ(peer.Receive(kQuietMs), std::string("\x5A"));
     }},
    {"CloseTwiceThenOpenAfresh", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         port.Close();
         port.Close();
         EXPECT_FALSE(port.IsOpen());
         EXPECT_TRUE(port.NoEcho());
         ASSERT_TRUE(port.Open(peer.PortName(), false, kLineBaudRate));
         EXPECT_FALSE(port.NoEcho());
         peer.Send("\x01");
         uint8_t by = 0;
         EXPECT_TRUE(port.Read(&by, 1, 500));
         EXPECT_EQ(by, 0x01);
     }},
    {"TimedOutReadConsumesWhatArrivedAndLeavesLaterBytes", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x11\x22");
         uint8_t aby[4] = {};
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Read(aby, 4, 300));
         ExpectWithinLimit(clock.elapsed(), 300);
         EXPECT_EQ(aby[0], 0x11);
         EXPECT_EQ(aby[1], 0x22);
         peer.Send("\x33\x44");
         uint8_t abyLater[2] = {};
         EXPECT_TRUE(port.Read(abyLater, 2, 500));
         EXPECT_EQ(abyLater[0], 0x33);
         EXPECT_EQ(abyLater[1], 0x44);
     }},
    {"ReadWaitsForBytesThatComeInPieces", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.StartAnswering([](uint8_t by) { return std::string(1, char(by + 1)); });
         const uint8_t abyOut[] = {0x10, 0x20, 0x30};
         uint8_t abyIn[3] = {};
         for (uint8_t by : abyOut) {
             ASSERT_TRUE(port.Write(&by, 1));
         }
         EXPECT_TRUE(port.Read(abyIn, 3, 1000));
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(abyIn), 3), "\x11\x21\x31");
     }},
    {"ReplySplitAcrossReadsIsJoinedInOrder", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x11");
         peer.Later(100, [&peer] { peer.Send("\x22\x33"); });
         uint8_t aby[3] = {};
         EXPECT_TRUE(port.Read(aby, 3, 2000));
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(aby), 3), "\x11\x22\x33");
         EXPECT_TRUE(port.IsOpen());
     }},
    {"BytesTakenInDuringTheEventLoopComeFirst", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x11\x22");
         RunEventLoopFor(kQuietMs);
         peer.Send("\x33");
         uint8_t aby[3] = {};
         EXPECT_TRUE(port.Read(aby, 3, 1000));
         EXPECT_EQ(std::string(reinterpret_cast<const char*>(aby), 3), "\x11\x22\x33");
     }},
    {"PurgeDiscardsBytesTakenInDuringTheEventLoop", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x01\x02");
         RunEventLoopFor(kQuietMs);
         EXPECT_TRUE(port.Purge());
         uint8_t by = 0;
         EXPECT_FALSE(port.Read(&by, 1, 100));
         peer.Send("\x06");
         EXPECT_TRUE(port.Read(&by, 1, 500));
         EXPECT_EQ(by, 0x06);
     }},
    {"ReadWithNothingArrivingTimesOut", true,
     [](CPtyPeer&, CSerialPort& port) {
         uint8_t by = 0x77;
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Read(&by, 1, 200));
         ExpectWithinLimit(clock.elapsed(), 200);
         EXPECT_EQ(by, 0x77);
         EXPECT_TRUE(port.IsOpen());
     }},
    {"PurgeDiscardsBufferedAndQueuedInput", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x01\x02\x03");
         uint8_t by = 0;
         ASSERT_TRUE(port.Read(&by, 1, 500));
         peer.Send("\x04\x05");
         QElapsedTimer settle;
         settle.start();
         while (settle.elapsed() < kQuietMs) {
         }
         EXPECT_TRUE(port.Purge());
         EXPECT_FALSE(port.Read(&by, 1, 100));
         peer.Send("\x06");
         EXPECT_TRUE(port.Read(&by, 1, 500));
         EXPECT_EQ(by, 0x06);
     }},
    {"SendByteReadsTheEchoWithoutComparingIt", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.StartAnswering([](uint8_t by) { return std::string(1, char(by ^ 0xFF)); });
         EXPECT_TRUE(port.SendByte(0x1D6));
         EXPECT_EQ(port.Received()[0], 0xD6 ^ 0xFF);
     }},
    {"SendByteFailsWithoutEchoAfterItsLimit", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.SendByte(0xD6));
         ExpectWithinLimit(clock.elapsed(), kEchoLimitMs);
         EXPECT_EQ(peer.Receive(kQuietMs), std::string("\xD6"));
     }},
    {"SendByteWithNoEchoReturnsOnceWritten", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x5A");
         ASSERT_TRUE(port.ReadByteEquals(0x5A, 500));
         peer.Send("\x99");
         QElapsedTimer clock;
         clock.start();
         EXPECT_TRUE(port.SendByte(0xD7));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         EXPECT_EQ(port.Received()[0], 0x5A);
         EXPECT_EQ(peer.Receive(kQuietMs), std::string("\xD7"));
     }},
    {"ReadByteEqualsFailsAtOnceOnAnotherByte", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x02");
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.ReadByteEquals(0x01, 2000));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
     }},
    {"ReadByteTellsNoByteFromAByte", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         EXPECT_FALSE(port.ReadByte(100).has_value());
         peer.Send(std::string(1, '\0'));
         EXPECT_EQ(port.ReadByte(500), std::optional<uint8_t>(0x00));
     }},
    {"ReadEchoWithNoEchoLeavesTheReplyQueued", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x33");
         QElapsedTimer clock;
         clock.start();
         EXPECT_TRUE(port.ReadEcho(1, 2000));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         EXPECT_TRUE(port.ReadByteEquals(0x33, 500));
     }},
    {"SendByteDiscardsStaleInputBeforeWriting", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x42");
         QElapsedTimer settle;
         settle.start();
         while (settle.elapsed() < kQuietMs) {
         }
         peer.StartAnswering([](uint8_t by) { return std::string(1, char(by)); });
         EXPECT_TRUE(port.SendByte(0xD6));
         EXPECT_EQ(port.Received()[0], 0xD6);
     }},
    {"ClosedPortFailsEveryCallAndWritesNothing", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         port.Close();
         ExpectEveryCallFails(port);
         EXPECT_TRUE(peer.Receive(kQuietMs).empty());
     }},
    {"StalledWriteGivesUpAfterItsLimitAndDiscardsThePending", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.SetOutputStopped(true);
         const std::string bytes = Pattern(255);
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), 255));
         ExpectWithinLimit(clock.elapsed(), kFullWriteLimitMs);
         peer.SetOutputStopped(false);
         EXPECT_TRUE(peer.Receive(kQuietMs).empty());
         const uint8_t by = 0x31;
         EXPECT_TRUE(port.Write(&by, 1));
         EXPECT_EQ(peer.Receive(kQuietMs), std::string("\x31"));
     }},
    {"StalledWriteThatResumesInTimeCompletes", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.SetOutputStopped(true);
         peer.Later(200, [&peer] { peer.SetOutputStopped(false); });
         const std::string bytes = Pattern(255);
         EXPECT_TRUE(port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), 255));
         EXPECT_EQ(peer.Receive(kQuietMs), bytes);
         EXPECT_TRUE(port.IsOpen());
     }},
    {"UnplugDuringAReadThatHasPartOfItsBytesFailsEveryLaterCall", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Send("\x11");
         peer.UnplugAfter(200);
         uint8_t aby[4] = {};
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Read(aby, 4, 3000));
         EXPECT_LE(clock.elapsed(), 200 + kLateMarginMs);
         // The read waits for all four in one wait; the hang-up discards the byte the terminal
         // held meanwhile, so the failed read's buffer tells nothing.
         ExpectEveryCallFails(port);
     }},
    {"UnplugDuringAReadFailsItAndEveryLaterCall", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.UnplugAfter(200);
         uint8_t by = 0;
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Read(&by, 1, 3000));
         EXPECT_GE(clock.elapsed(), 150);
         EXPECT_LE(clock.elapsed(), 200 + kLateMarginMs);
         ExpectEveryCallFails(port);
     }},
    {"UnplugDuringAWriteFailsItAndEveryLaterCall", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.SetOutputStopped(true);
         peer.UnplugAfter(200);
         const std::string bytes = Pattern(255);
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), 255));
         EXPECT_LE(clock.elapsed(), 200 + kLateMarginMs);
         ExpectEveryCallFails(port);
     }},
    {"UnplugSeenByTheNextReadFailsItAtOnce", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Unplug();
         uint8_t by = 0;
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Read(&by, 1, 3000));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         ExpectEveryCallFails(port);
     }},
    {"UnplugSeenByTheNextWriteFailsItAtOnce", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Unplug();
         const std::string bytes = Pattern(255);
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.Write(reinterpret_cast<const uint8_t*>(bytes.data()), 255));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         ExpectEveryCallFails(port);
     }},
    {"UnplugSeenByTheNextSendByteFailsItAtOnce", false,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Unplug();
         QElapsedTimer clock;
         clock.start();
         EXPECT_FALSE(port.SendByte(0xD6));
         EXPECT_LE(clock.elapsed(), kLateMarginMs);
         ExpectEveryCallFails(port);
     }},
    {"UnplugWhileIdleClosesThePortWithoutSpinning", true,
     [](CPtyPeer& peer, CSerialPort& port) {
         peer.Unplug();
         const double dCpuBefore = CpuSeconds();
         QEventLoop idle;
         QTimer::singleShot(500, &idle, &QEventLoop::quit);
         idle.exec();
         EXPECT_LT(CpuSeconds() - dCpuBefore, 0.25);
         ExpectEveryCallFails(port);
     }},
};

void PrintTo(const SSerialCase& serialCase, std::ostream* os) {
    *os << serialCase.pszName;
}

class SerialPortCase : public testing::TestWithParam<SSerialCase> {};

TEST_P(SerialPortCase, OnAPty) {
    CPtyPeer peer;
    CSerialPort port;
    ASSERT_TRUE(port.Open(peer.PortName(), GetParam().bNoEcho, kLineBaudRate));
    EXPECT_EQ(port.NoEcho(), GetParam().bNoEcho);
    GetParam().run(peer, port);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, SerialPortCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SSerialCase>& info) {
                             return std::string(info.param.pszName);
                         });
}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CDeviceSimulator.h"
#include "CPtyClient.h"
#include "SimTestBytes.h"

namespace {

constexpr size_t kOrniiiRecordBytes = 24;

Bytes Record(uint8_t bySeed) {
    Bytes abyRecord(kOrniiiRecordBytes);
    for (size_t i = 0; i < abyRecord.size(); ++i) {
        abyRecord[i] = static_cast<uint8_t>(bySeed + i);
    }
    return abyRecord;
}

// The host's side of an ESC or Zo-Ke update, echo included.
class AdapterUpdateTest : public ::testing::Test {
protected:
    void StartDevice(ESimFamily eFamily) {
        m_sim = std::make_unique<CDeviceSimulator>(eFamily);
        ASSERT_TRUE(m_sim->Start());
        ASSERT_TRUE(m_client.Open(m_sim->SlavePath()));
    }

    void Handshake() {
        ASSERT_EQ(m_client.Exchange({0x39}, 2, kReplyWaitMs), (Bytes{0x39, 0x61}));
        ASSERT_EQ(m_client.Exchange({0x31}, 2, kReplyWaitMs), (Bytes{0x31, 0x01}));
    }

    // The echo of the frame and the device's answer.
    Bytes SendFrame(const Bytes& abyFrame) {
        return m_client.Exchange(abyFrame, abyFrame.size() + 1, kReplyWaitMs);
    }

    std::unique_ptr<CDeviceSimulator> m_sim;
    CPtyClient m_client;
};

TEST_F(AdapterUpdateTest, EscTakesFramesUntilTheLineFallsIdleAndAcknowledgesEach) {
    StartDevice(ESimFamily::Esc);
    Handshake();
    const Bytes abyFirst = {0x3A, 0x1A, 0x2B};
    const Bytes abyLone = {0x3A};
    const Bytes abyLong = Concat({0x3A}, Bytes(127, 0xD6));
    EXPECT_EQ(SendFrame(abyFirst), Concat(abyFirst, {0x01}));
    EXPECT_EQ(SendFrame(abyLone), Concat(abyLone, {0x01}));
    EXPECT_EQ(SendFrame(abyLong), Concat(abyLong, {0x01}));

    const std::vector<SFrameRecord> frames = m_sim->Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].abyBytes, abyFirst);
    EXPECT_EQ(frames[1].abyBytes, abyLone);
    EXPECT_EQ(frames[2].abyBytes, abyLong);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frames[i].nIndex, i);
        EXPECT_EQ(frames[i].nTry, 0);
        EXPECT_EQ(frames[i].nReply, 0x01);
    }
}

// A record whose count and checksum agree needs no idle line behind it: two records in one
// write are two frames, each acknowledged as it ends.
TEST_F(AdapterUpdateTest, EscEndsAWholeHexRecordAtItsLastByte) {
    StartDevice(ESimFamily::Esc);
    Handshake();
    const Bytes abyData = {0x3A, 0x02, 0x00, 0x10, 0x00, 0xAB, 0xCD, 0x76};
    const Bytes abyEnd = {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF};
    const Bytes abyBadSum = {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFE};
    EXPECT_EQ(m_client.Exchange(Concat(abyData, abyEnd), abyData.size() + abyEnd.size() + 2,
                                kReplyWaitMs),
              Concat(Concat(abyData, {0x01}), Concat(abyEnd, {0x01})));
    EXPECT_EQ(SendFrame(Concat(abyBadSum, {0x00})), Concat(Concat(abyBadSum, {0x00}), {0x01}));

    const std::vector<SFrameRecord> frames = m_sim->Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].abyBytes, abyData);
    EXPECT_EQ(frames[1].abyBytes, abyEnd);
    EXPECT_EQ(frames[2].abyBytes, Concat(abyBadSum, {0x00}));
}

TEST_F(AdapterUpdateTest, ZokeFramesAreAsLongAsTheirFirstByteSays) {
    StartDevice(ESimFamily::Zoke);
    Handshake();
    const Bytes abyShort = {0x03, 0xAA, 0xBB};
    const Bytes abyOne = {0x01};
    // Starts with the ping byte, yet is a frame.
    const Bytes abyLong = Concat({0xD6}, Bytes(0xD6 - 1, 0x5A));
    EXPECT_EQ(SendFrame(abyShort), Concat(abyShort, {0x01}));
    EXPECT_EQ(SendFrame(abyOne), Concat(abyOne, {0x01}));
    EXPECT_EQ(SendFrame(abyLong), Concat(abyLong, {0x01}));

    const std::vector<SFrameRecord> frames = m_sim->Frames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].abyBytes, abyShort);
    EXPECT_EQ(frames[1].abyBytes, abyOne);
    EXPECT_EQ(frames[2].abyBytes, abyLong);
}

TEST_F(AdapterUpdateTest, APingAfterTheFramesEndsTheUpdateWithTheNewVersion) {
    for (ESimFamily eFamily : {ESimFamily::Esc, ESimFamily::Zoke}) {
        StartDevice(eFamily);
        Handshake();
        const Bytes abyFrame = eFamily == ESimFamily::Esc ? Bytes{0x3A, 0x00} : Bytes{0x02, 0x00};
        ASSERT_EQ(SendFrame(abyFrame), Concat(abyFrame, {0x01}));
        const uint8_t byPingAnswer = eFamily == ESimFamily::Esc ? 0xD7 : 0x02;
        EXPECT_EQ(m_client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, byPingAnswer}));
        EXPECT_EQ(m_client.Exchange({0xD7}, 8, kReplyWaitMs),
                  Concat({0xD7}, VersionBytes(kDefaultSimUpdatedVersion)));
    }
}

TEST_F(AdapterUpdateTest, WireTimeKeepsAnEscFrameWholeAndItsEchoTakesItsTime) {
    StartDevice(ESimFamily::Esc);
    Handshake();
    m_sim->SetWireTime(true);
    Bytes abyFrame(128, 0x5A);
    abyFrame[0] = 0x3A;
    const auto tStart = std::chrono::steady_clock::now();
    EXPECT_EQ(SendFrame(abyFrame), Concat(abyFrame, {0x01}));
    const auto nElapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - tStart)
                                .count();
    // 129 bytes of 10 bits at 19200 baud.
    EXPECT_GE(nElapsedMs, 67);
    EXPECT_LE(nElapsedMs, 67 + 300);
    ASSERT_EQ(m_sim->Frames().size(), 1u);
    EXPECT_EQ(m_sim->Frames()[0].abyBytes, abyFrame);
}

TEST_F(AdapterUpdateTest, EraseWithoutTheStartByteIsIgnored) {
    StartDevice(ESimFamily::Esc);
    EXPECT_EQ(m_client.Exchange({0x31}, 2, kQuietWaitMs), Bytes{0x31});
}

TEST_F(AdapterUpdateTest, AnUpdateWithoutFramesKeepsTheVersion) {
    StartDevice(ESimFamily::Esc);
    Handshake();
    ASSERT_EQ(m_client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
    EXPECT_EQ(m_client.Exchange({0xD7}, 8, kReplyWaitMs),
              Concat({0xD7}, VersionBytes(kDefaultSimVersion)));
}

// The host's side of an ORNIII update.
class OrniiiUpdateTest : public ::testing::Test {
protected:
    static constexpr int kReenumerateDelayMs = 150;

    void SetUp() override {
        SSimOptions options;
        options.eFamily = ESimFamily::Orniii;
        options.nReenumerateDelayMs = kReenumerateDelayMs;
        m_sim = std::make_unique<CDeviceSimulator>(options);
        ASSERT_TRUE(m_sim->Start());
        ASSERT_TRUE(m_client.Open(m_sim->SlavePath()));
    }

    std::unique_ptr<CDeviceSimulator> m_sim;
    CPtyClient m_client;
};

TEST_F(OrniiiUpdateTest, RestartHangsUpAndComesBackInRepairModeOnANewTerminal) {
    const std::string strFirstPath = m_sim->SlavePath();
    const SSerInfo firstEntry = *m_sim->Entry();
    const auto tRestart = std::chrono::steady_clock::now();
    ASSERT_EQ(m_client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    ASSERT_TRUE(m_sim->WaitForPresent(false, kReplyWaitMs));
    ASSERT_TRUE(m_sim->WaitForPresent(true, kReenumerateDelayMs + kReplyWaitMs));
    const auto nAwayMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - tRestart)
                             .count();
    EXPECT_GE(nAwayMs, kReenumerateDelayMs);

    EXPECT_EQ(m_sim->Generation(), 2);
    EXPECT_TRUE(m_sim->InRepairMode());
    EXPECT_NE(m_sim->SlavePath(), strFirstPath);
    EXPECT_EQ(m_sim->Entry()->strDevicePath, firstEntry.strDevicePath);
    EXPECT_TRUE(
        m_sim->Entry()->strFriendlyName.ends_with("(" + m_sim->PortName().toStdString() + ")"));
}

TEST_F(OrniiiUpdateTest, ErasesAndAcknowledgesEveryRecordInRepairMode) {
    ASSERT_EQ(m_client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    ASSERT_TRUE(m_sim->WaitUntil([&] { return m_sim->Generation() == 2; },
                                 kReenumerateDelayMs + kReplyWaitMs));
    CPtyClient repair;
    ASSERT_TRUE(repair.Open(m_sim->SlavePath()));
    EXPECT_EQ(repair.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    EXPECT_EQ(repair.Exchange({0xDC}, 1, kQuietWaitMs), Bytes{});
    EXPECT_EQ(repair.Exchange({0x39}, 1, kReplyWaitMs), Bytes{0x61});
    EXPECT_EQ(repair.Exchange({0x31}, 1, kReplyWaitMs), Bytes{0x01});
    EXPECT_EQ(repair.Exchange(Record(0x00), 1, kReplyWaitMs), Bytes{0x01});
    EXPECT_EQ(repair.Exchange(Record(0xD6), 1, kReplyWaitMs), Bytes{0x01});

    const std::vector<SFrameRecord> records = m_sim->Frames();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].abyBytes, Record(0x00));
    EXPECT_EQ(records[1].abyBytes, Record(0xD6));
    EXPECT_EQ(records[1].nIndex, 1);

    EXPECT_EQ(repair.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    EXPECT_EQ(repair.Exchange({0xD7}, 7, kReplyWaitMs), VersionBytes(kDefaultSimUpdatedVersion));
    EXPECT_FALSE(m_sim->InRepairMode());
}

TEST_F(OrniiiUpdateTest, PlugDuringTheRestartComesBackOnceAndStays) {
    ASSERT_EQ(m_client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    ASSERT_TRUE(m_sim->WaitForPresent(false, kReplyWaitMs));
    ASSERT_TRUE(m_sim->Plug());
    CPtyClient back;
    ASSERT_TRUE(back.Open(m_sim->SlavePath()));
    EXPECT_FALSE(back.HungUp(kReenumerateDelayMs * 2));
    EXPECT_EQ(back.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    EXPECT_EQ(m_sim->Generation(), 2);
}

TEST_F(OrniiiUpdateTest, OutsideRepairModeTheUpdateBytesAreIgnored) {
    EXPECT_EQ(m_client.Exchange({0x39}, 1, kQuietWaitMs), Bytes{});
    EXPECT_EQ(m_client.Exchange({0x31}, 1, kQuietWaitMs), Bytes{});
}

}  // namespace

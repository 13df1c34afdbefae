// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CDeviceSimulator.h"
#include "CPtyClient.h"
#include "SimTestBytes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs whole devices under a fault plan and checks what a host reads: silent, wrong, short or late
// answers, refused frames and unplugging. The table sends single request bytes to an Esc device,
// while the two fixtures go on through the handshake into the frames, with echo for Esc and
// without for Orniii. A plan may be set before the start or while the device runs. MsSince rounds
// down to full milliseconds, so a lower bound cannot be met early through rounding.
long MsSince(Clock::time_point tStart) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tStart).count());
}

// One request to an ESC device and what the host reads back, echo included.
struct SCommandFaultCase {
    const char* pName;
    SFaultPlan plan;
    Bytes abyRequest;
    Bytes abyExpected;
};

void PrintTo(const SCommandFaultCase& faultCase, std::ostream* pStream) {
    *pStream << faultCase.pName;
}

SFaultPlan PlanOf(const SStepFault& fault) {
    return SFaultPlan{}.Add(fault);
}

// A flag of the whole plan, not bound to a step. The echo still arrives, so the host reads its own
// byte back and nothing more.
SFaultPlan SilentPlan() {
    SFaultPlan plan;
    plan.bSilent = true;
    return plan;
}

// Switches the echo off through a flag of the plan, where NoEchoAt does so for a named step.
SFaultPlan NoEchoPlan() {
    SFaultPlan plan;
    plan.bNoEcho = true;
    return plan;
}

// Must stay above the table: objects in one file are initialised from top to bottom, and the rows
// copy from this one.
const Bytes kVersion = VersionBytes(kDefaultSimVersion);

// The expected bytes are the replies to all requests joined together. In the last row the fault
// covers index 1 only, so three pings give D6 D7, then the bare echo D6, then D6 D7.
const SCommandFaultCase kCommandFaults[] = {
    {"SilentDeviceStillEchoes", SilentPlan(), {0xD6}, {0xD6}},
    {"SilentPing", PlanOf(SFaultPlan::SilenceAt(ESimStep::Ping)), {0xD6}, {0xD6}},
    {"OtherPingAnswer",
     PlanOf(SFaultPlan::OtherByteAt(ESimStep::Ping, 0x02)),
     {0xD6},
     {0xD6, 0x02}},
    {"ShortVersion",
     PlanOf(SFaultPlan::ShortReplyAt(ESimStep::Version, 6)),
     {0xD7},
     Concat({0xD7}, Bytes(kVersion.begin(), kVersion.begin() + 6))},
    {"VersionIgnored", PlanOf(SFaultPlan::SilenceAt(ESimStep::Version)), {0xD7}, {0xD7}},
    {"PingWithoutEcho", PlanOf(SFaultPlan::NoEchoAt(ESimStep::Ping)), {0xD6}, {0xD7}},
    {"AdapterWithoutEcho", NoEchoPlan(), {0xD7}, kVersion},
    {"WrongStartAnswer",
     PlanOf(SFaultPlan::OtherByteAt(ESimStep::Start, 0x60)),
     {0x39},
     {0x39, 0x60}},
    {"NoStartAnswer", PlanOf(SFaultPlan::SilenceAt(ESimStep::Start)), {0x39}, {0x39}},
    {"SecondPingOnlyIsSilent",
     PlanOf(SFaultPlan::SilenceAt(ESimStep::Ping, 1, 1)),
     {0xD6, 0xD6, 0xD6},
     {0xD6, 0xD7, 0xD6, 0xD6, 0xD7}},
};

class SimCommandFaultTest : public ::testing::TestWithParam<SCommandFaultCase> {};

TEST_P(SimCommandFaultTest, AnswersAsThePlanSays) {
    CDeviceSimulator sim(ESimFamily::Esc);
    sim.SetFaultPlan(GetParam().plan);
    ASSERT_TRUE(sim.Start());
    CPtyClient client;
    ASSERT_TRUE(client.Open(sim.SlavePath()));
    Bytes abyRead;
    // Requests go out one by one, so that each reply is complete before the next byte is sent.
    // Eight bytes are the echo plus a full version of seven; a shorter reply uses up the quiet
    // wait, which also lets surplus bytes show.
    for (uint8_t byRequest : GetParam().abyRequest) {
        abyRead = Concat(abyRead, client.Exchange({byRequest}, 8, kQuietWaitMs));
    }
    EXPECT_EQ(abyRead, GetParam().abyExpected);
}

INSTANTIATE_TEST_SUITE_P(Faults, SimCommandFaultTest, ::testing::ValuesIn(kCommandFaults),
                         [](const auto& info) { return std::string(info.param.pName); });

class SimEscFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sim.Start());
        ASSERT_TRUE(m_client.Open(m_sim.SlavePath()));
    }

    // Has to run before any frame is sent. Each step reads its echo and then the answer. A failed
    // ASSERT leaves only this helper, so the test still carries on.
    void Handshake() {
        ASSERT_EQ(m_client.Exchange({0x39}, 2, kReplyWaitMs), (Bytes{0x39, 0x61}));
        ASSERT_EQ(m_client.Exchange({0x31}, 2, kReplyWaitMs), (Bytes{0x31, 0x01}));
    }

    CDeviceSimulator m_sim{ESimFamily::Esc};
    CPtyClient m_client;
};

TEST_F(SimEscFaultTest, NaksTheFirstTriesOfOneFrameThenAcknowledges) {
    // Strikes frame position 1 on its first two tries. Of the four sends below, the first is frame
    // 0 and passes, the next two are refused, and the last is try 2 of frame 1, which passes.
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::NakFrame(1, 2)));
    Handshake();
    const Bytes abyFrame = {0x3A, 0x11};
    EXPECT_EQ(m_client.Exchange(abyFrame, 3, kReplyWaitMs), Concat(abyFrame, {0x01}));
    EXPECT_EQ(m_client.Exchange(abyFrame, 3, kReplyWaitMs), Concat(abyFrame, {0x00}));
    EXPECT_EQ(m_client.Exchange(abyFrame, 3, kReplyWaitMs), Concat(abyFrame, {0x00}));
    EXPECT_EQ(m_client.Exchange(abyFrame, 3, kReplyWaitMs), Concat(abyFrame, {0x01}));

    const std::vector<SFrameRecord> frames = m_sim.Frames();
    ASSERT_EQ(frames.size(), 4u);
    // The columns are index, try and reply. All four sends carry the same bytes, so the position
    // follows from the replies: a refusal keeps the index and raises the try, an acknowledgement
    // moves the index on.
    const int anExpected[][3] = {{0, 0, 0x01}, {1, 0, 0x00}, {1, 1, 0x00}, {1, 2, 0x01}};
    for (size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].nIndex, anExpected[i][0]) << i;
        EXPECT_EQ(frames[i].nTry, anExpected[i][1]) << i;
        EXPECT_EQ(frames[i].nReply, anExpected[i][2]) << i;
    }
}

TEST_F(SimEscFaultTest, ShortEchoOfAFrameGivesOnlyItsFirstBytes) {
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::ShortEchoAt(ESimStep::Frame, 2, 0, 1)));
    Handshake();
    const Bytes abyFrame = {0x3A, 0x01, 0x02, 0x03, 0x04};
    // The third byte is the acknowledgement, not frame data: two bytes of echo, then 0x01. As six
    // were asked for, this call runs into its timeout.
    EXPECT_EQ(m_client.Exchange(abyFrame, 6, kReplyWaitMs), (Bytes{0x3A, 0x01, 0x01}));
    // The fault was planned for one time only, so the next frame is echoed in full.
    EXPECT_EQ(m_client.Exchange(abyFrame, 6, kReplyWaitMs), Concat(abyFrame, {0x01}));
}

TEST_F(SimEscFaultTest, SlowAcknowledgementComesNoSoonerThanItsDelay) {
    constexpr int kDelayMs = 300;
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::DelayAt(ESimStep::Frame, kDelayMs, 0, 1)));
    Handshake();
    const auto tStart = Clock::now();
    // The wait has to include the delay, or the read could give up before the answer is due.
    EXPECT_EQ(m_client.Exchange({0x3A, 0x42}, 3, kDelayMs + kReplyWaitMs),
              (Bytes{0x3A, 0x42, 0x01}));
    EXPECT_GE(MsSince(tStart), kDelayMs);
    // The 300 ms on top are slack for scheduling on a busy machine.
    EXPECT_LE(MsSince(tStart), kDelayMs + 300);
}

TEST_F(SimEscFaultTest, IsQuietOnlyOnceTheAnswerItHeldBackHasGoneOut) {
    constexpr int kDelayMs = 300;
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::DelayAt(ESimStep::Start, kDelayMs, 0, 1)));
    const auto tStart = Clock::now();
    // Asks for the echo alone, so the delayed 0x61 is still outstanding when the wait for quiet
    // begins.
    ASSERT_EQ(m_client.Exchange({0x39}, 1, kReplyWaitMs), (Bytes{0x39}));
    ASSERT_TRUE(m_sim.WaitUntilQuiet(kDelayMs + kReplyWaitMs));
    EXPECT_GE(MsSince(tStart), kDelayMs);
    EXPECT_EQ(m_sim.Sent(), (Bytes{0x39, 0x61}));
    // With a wait of 0 the byte must already be in the terminal, which shows that quiet was not
    // reported too early.
    EXPECT_EQ(m_client.Read(1, 0), (Bytes{0x61}));
}

TEST_F(SimEscFaultTest, UnplugsAtTheFrameItIsToldAndVanishes) {
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::UnplugAt(ESimStep::Frame, 1)));
    Handshake();
    ASSERT_EQ(m_client.Exchange({0x3A, 0x01}, 3, kReplyWaitMs), (Bytes{0x3A, 0x01, 0x01}));
    // Written without reading, because the device leaves at this frame and gives no
    // acknowledgement.
    m_client.Write({0x3A, 0x02});
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    EXPECT_FALSE(m_sim.IsPresent());
    EXPECT_TRUE(m_sim.PortName().isEmpty());
}

TEST_F(SimEscFaultTest, APlanSetWhileRunningCountsFromItsOwnStart) {
    ASSERT_EQ(m_client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
    // The ping above came before this plan, so the next one has to count as the plan's first.
    m_sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::UnplugAt(ESimStep::Ping)));
    m_client.Write({0xD6});
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    EXPECT_FALSE(m_sim.IsPresent());
}

TEST_F(SimEscFaultTest, UnplugNowHangsUpAndPlugComesBackOnANewTerminal) {
    const std::string strFirstPath = m_sim.SlavePath();
    m_sim.Unplug();
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    EXPECT_FALSE(m_sim.Entry().has_value());

    ASSERT_TRUE(m_sim.Plug());
    // Start made generation 1 and Plug makes 2. The old client stays hung up, so a second one is
    // opened on the current path.
    EXPECT_EQ(m_sim.Generation(), 2);
    CPtyClient client;
    ASSERT_TRUE(client.Open(m_sim.SlavePath()));
    EXPECT_EQ(client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
}

class SimOrniiiFaultTest : public ::testing::Test {
protected:
    static constexpr int kReenumerateDelayMs = 100;

    // Creates the device here because its options differ from test to test; m_sim is null until
    // then, so each test calls this first.
    void StartDevice(bool bInRepairMode, int nEraseMs = 0) {
        SSimOptions options;
        options.eFamily = ESimFamily::Orniii;
        options.nReenumerateDelayMs = kReenumerateDelayMs;
        options.bStartInRepairMode = bInRepairMode;
        options.nEraseMs = nEraseMs;
        m_sim = std::make_unique<CDeviceSimulator>(options);
        ASSERT_TRUE(m_sim->Start());
        ASSERT_TRUE(m_client.Open(m_sim->SlavePath()));
    }

    // This family gives no echo, so each reply is the answer byte alone. The second answer takes
    // nEraseMs when that is set.
    void StartAndErase() {
        ASSERT_EQ(m_client.Exchange({0x39}, 1, kReplyWaitMs), Bytes{0x61});
        ASSERT_EQ(m_client.Exchange({0x31}, 1, kReplyWaitMs), Bytes{0x01});
    }

    std::unique_ptr<CDeviceSimulator> m_sim;
    CPtyClient m_client;
};

TEST_F(SimOrniiiFaultTest, AlreadyInRepairModeIgnoresTheRestart) {
    StartDevice(true);
    // The full quiet wait passes without a byte. The ping that follows tells an ignored request
    // from a dead device, and generation 1 at the end shows that it never left.
    EXPECT_EQ(m_client.Exchange({0xDC}, 1, kQuietWaitMs), Bytes{});
    EXPECT_EQ(m_client.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    StartAndErase();
    EXPECT_EQ(m_sim->Generation(), 1);
}

TEST_F(SimOrniiiFaultTest, NeverComesBackAfterTheRestart) {
    StartDevice(false);
    SFaultPlan plan;
    plan.bNeverReturns = true;
    m_sim->SetFaultPlan(plan);
    ASSERT_EQ(m_client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    // Three times the usual delay, 300 ms, so a normal comeback would fall well inside the wait.
    EXPECT_FALSE(m_sim->WaitForPresent(true, kReenumerateDelayMs * 3));
    EXPECT_EQ(m_sim->Generation(), 1);
}

TEST_F(SimOrniiiFaultTest, SlowEraseAnswersNoSoonerThanItTakes) {
    constexpr int kEraseMs = 400;
    StartDevice(true, kEraseMs);
    ASSERT_EQ(m_client.Exchange({0x39}, 1, kReplyWaitMs), Bytes{0x61});
    // Taken after the start answer, so that only the erase step is measured.
    const auto tStart = Clock::now();
    EXPECT_EQ(m_client.Exchange({0x31}, 1, kEraseMs + kReplyWaitMs), Bytes{0x01});
    EXPECT_GE(MsSince(tStart), kEraseMs);
    EXPECT_LE(MsSince(tStart), kEraseMs + 300);
}

TEST_F(SimOrniiiFaultTest, NaksOneRecordAndUnplugsAtAnother) {
    StartDevice(true);
    // Record 0 passes, record 1 is refused once and passes on its second try, and record 2 unplugs
    // the device.
    m_sim->SetFaultPlan(
        SFaultPlan{}.Add(SFaultPlan::NakFrame(1, 1)).Add(SFaultPlan::UnplugAt(ESimStep::Frame, 2)));
    StartAndErase();
    const Bytes abyRecord(24, 0x24);
    EXPECT_EQ(m_client.Exchange(abyRecord, 1, kReplyWaitMs), Bytes{0x01});
    EXPECT_EQ(m_client.Exchange(abyRecord, 1, kReplyWaitMs), Bytes{0x00});
    EXPECT_EQ(m_client.Exchange(abyRecord, 1, kReplyWaitMs), Bytes{0x01});
    m_client.Write(abyRecord);
    EXPECT_TRUE(m_client.HungUp(kReplyWaitMs));
    EXPECT_FALSE(m_sim->IsPresent());
    // The record that triggers the unplug is kept too: 0, 1, 1 again and 2 make four.
    EXPECT_EQ(m_sim->Frames().size(), 4u);
}

TEST_F(SimOrniiiFaultTest, ANakedLastRecordLeavesTheDeviceInRepairMode) {
    StartDevice(true);
    // Record 0 is refused on each try, so the update cannot complete; the device must go on
    // answering ping and version in repair mode.
    m_sim->SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::NakFrame(0, SStepFault::kAlways)));
    StartAndErase();
    EXPECT_EQ(m_client.Exchange(Bytes(24, 0x01), 1, kReplyWaitMs), Bytes{0x00});
    EXPECT_EQ(m_client.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    EXPECT_TRUE(m_sim->InRepairMode());
    EXPECT_EQ(m_client.Exchange({0xD7}, 7, kReplyWaitMs), VersionBytes(kDefaultSimVersion));
}

}  // namespace

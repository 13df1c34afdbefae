// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <thread>

#include "CDeviceSimulator.h"
#include "CPtyClient.h"
#include "SimTestBytes.h"

namespace {

// Checks the link of a device without planned faults: answers, echo, trace, naming, timing, and
// the life of its terminal. The parameterised tests send the same requests to three families, and
// Expected puts the echo in front of the answer where bEchoes is set, so the test bodies need no
// cases for it. The tests after them create their own simulators to measure wire time and
// processor use, and to check that stopping, unplugging and reopening leave the device usable.
struct SFamilyCase {
    const char* pName;
    ESimFamily eFamily;
    uint8_t byPingAnswer;
    bool bEchoes;
};

void PrintTo(const SFamilyCase& familyCase, std::ostream* pStream) {
    *pStream << familyCase.pName;
}

constexpr SFamilyCase kFamilies[] = {
    {"Esc", ESimFamily::Esc, 0xD7, true},
    {"Zoke", ESimFamily::Zoke, 0x02, true},
    {"Orniii", ESimFamily::Orniii, 0xD7, false},
};

class SimFamilyTest : public ::testing::TestWithParam<SFamilyCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sim.Start());
        ASSERT_TRUE(m_client.Open(m_sim.SlavePath()));
    }

    // What the host reads back for a request: the echo where the adapter gives one, then the
    // device's answer.
    Bytes Expected(const Bytes& abyRequest, const Bytes& abyAnswer) const {
        return GetParam().bEchoes ? Concat(abyRequest, abyAnswer) : abyAnswer;
    }

    // gtest sets the parameter before it constructs the fixture, so GetParam can be used in this
    // initialiser.
    CDeviceSimulator m_sim{GetParam().eFamily};
    CPtyClient m_client;
};

TEST_P(SimFamilyTest, AnswersThePingWithTheFamilysByte) {
    const Bytes abyExpected = Expected({0xD6}, {GetParam().byPingAnswer});
    EXPECT_EQ(m_client.Exchange({0xD6}, abyExpected.size(), kReplyWaitMs), abyExpected);
    // The exchange ends once the expected count is in, so a further quiet wait is needed to notice
    // a surplus byte.
    EXPECT_TRUE(m_client.Read(1, kQuietWaitMs).empty());
}

TEST_P(SimFamilyTest, AnswersTheVersionRequestWithSevenBytes) {
    const Bytes abyExpected = Expected({0xD7}, VersionBytes(kDefaultSimVersion));
    EXPECT_EQ(m_client.Exchange({0xD7}, abyExpected.size(), kReplyWaitMs), abyExpected);
    EXPECT_TRUE(m_client.Read(1, kQuietWaitMs).empty());
}

TEST_P(SimFamilyTest, AnswersAVersionSetWhileRunning) {
    const SVersionBytes abyVersion = {0xFF, 0x00, 0x10, 123, 1, 2, 3};
    m_sim.SetVersion(abyVersion);
    const Bytes abyExpected = Expected({0xD7}, VersionBytes(abyVersion));
    EXPECT_EQ(m_client.Exchange({0xD7}, abyExpected.size(), kReplyWaitMs), abyExpected);
}

TEST_P(SimFamilyTest, EchoesAnUnknownByteOnlyBehindAnAdapter) {
    const Bytes abyExpected = Expected({0x55, 0xAA}, {});
    // Asks for one byte more than the echo of two, so that an unwanted answer would show; the call
    // therefore lasts the full quiet wait.
    EXPECT_EQ(m_client.Exchange({0x55, 0xAA}, 3, kQuietWaitMs), abyExpected);
}

TEST_P(SimFamilyTest, TracesEveryByteInOrderWithRisingTimes) {
    const Bytes abyExpected = Expected({0xD6}, {GetParam().byPingAnswer});
    ASSERT_EQ(m_client.Exchange({0xD6}, abyExpected.size(), kReplyWaitMs), abyExpected);
    // The host may have read the bytes before the device has recorded them, so the trace is taken
    // only once the sent count is complete.
    ASSERT_TRUE(
        m_sim.WaitUntil([&] { return m_sim.Sent().size() == abyExpected.size(); }, kReplyWaitMs));

    const std::vector<STraceEvent> trace = m_sim.Trace();
    // One byte received plus those sent: three events for a ping with echo, two without.
    ASSERT_EQ(trace.size(), 1 + abyExpected.size());
    EXPECT_EQ(trace[0].eDir, ETraceDir::ToDevice);
    EXPECT_EQ(trace[0].byValue, 0xD6);
    for (size_t i = 1; i < trace.size(); ++i) {
        EXPECT_EQ(trace[i].eDir, ETraceDir::FromDevice);
        EXPECT_EQ(trace[i].byValue, abyExpected[i - 1]);
        // Equal times are allowed, as two bytes can fall on the same clock tick.
        EXPECT_GE(trace[i].tTime, trace[i - 1].tTime);
        EXPECT_EQ(trace[i].nGeneration, 1);
    }
    EXPECT_EQ(m_sim.Received(), Bytes{0xD6});
    EXPECT_EQ(m_sim.Sent(), abyExpected);
}

TEST_P(SimFamilyTest, NamesItsPortAndItsEntryAfterTheTerminal) {
    const QString strPort = m_sim.PortName();
    EXPECT_EQ(strPort, QString::fromStdString("COM:" + m_sim.SlavePath()));
    ASSERT_TRUE(m_sim.Entry().has_value());
    EXPECT_TRUE(m_sim.Entry()->strFriendlyName.ends_with("(" + strPort.toStdString() + ")"));
    // Orniii has a USB identity of its own, while Esc and Zoke share that of their adapter.
    const char* pIdentity =
        GetParam().eFamily == ESimFamily::Orniii ? "vid_0483&pid_5740" : "vid_10c4&pid_ea60";
    // A failed find returns npos, which becomes -1 as an int and fails the check; a match at
    // position 0 would fail too.
    EXPECT_GT(int(m_sim.Entry()->strDevicePath.find(pIdentity)), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, SimFamilyTest, ::testing::ValuesIn(kFamilies),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(SimWireTimeTest, EchoTakesTheBytesTimeAt19200Baud) {
    SSimOptions options;
    options.bWireTime = true;
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    CPtyClient client;
    ASSERT_TRUE(client.Open(sim.SlavePath()));

    // A byte takes ten bits with its start and stop bit, so 192 bytes are 1920 bits, a tenth of a
    // second at 19200 baud.
    constexpr size_t kBytes = 192;  // 100 ms on the wire
    const Bytes abySent(kBytes, 0x55);
    const auto tStart = std::chrono::steady_clock::now();
    ASSERT_EQ(client.Exchange(abySent, kBytes, 2000), abySent);
    const auto nElapsedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - tStart)
                                .count();
    // The lower bound proves the pacing; the upper one leaves 300 ms for scheduling.
    EXPECT_GE(nElapsedMs, 100);
    EXPECT_LE(nElapsedMs, 100 + 300);
}

// Adds user and system time of the whole process in milliseconds. It covers all threads, so work
// done by the device's thread shows up here.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Staying awake for the host's next byte changes nothing on the line, and the device's thread
// goes back to sleep once the wait is over: a wait that never ended would burn the whole pause.
TEST(SimWireTimeTest, AwaitingTheHostKeepsTheLineAndSleepsAgain) {
    SSimOptions options;
    options.bWireTime = true;
    // 300 microseconds of staying awake are tiny beside the pause of 400 ms below, so the device
    // should sleep for nearly all of it.
    options.nAwaitHostUs = 300;
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    CPtyClient client;
    ASSERT_TRUE(client.Open(sim.SlavePath()));
    EXPECT_EQ(client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
    EXPECT_EQ(client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));

    constexpr int kPauseMs = 400;
    const double dCpuBeforeMs = ProcessCpuMs();
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    // The limit is 100 ms of processor time. A thread that kept spinning would use close to the
    // full 400 ms.
    EXPECT_LT(ProcessCpuMs() - dCpuBeforeMs, kPauseMs / 4);

    // The device must also wake up again after its sleep.
    EXPECT_EQ(client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
}

TEST(SimLifecycleTest, StopHangsUpAndStartsAgainOnANewTerminal) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    CPtyClient client;
    ASSERT_TRUE(client.Open(sim.SlavePath()));
    sim.Stop();
    // The client is still open here, so it sees the hangup from its own side.
    EXPECT_TRUE(client.HungUp(kReplyWaitMs));
    EXPECT_FALSE(sim.IsPresent());
    EXPECT_TRUE(sim.PortName().isEmpty());
    // A second Stop on a stopped device must do no harm.
    sim.Stop();

    ASSERT_TRUE(sim.Start());
    // The generation is not reset by Stop; the new start counts on from 1.
    EXPECT_EQ(sim.Generation(), 2);
    CPtyClient second;
    ASSERT_TRUE(second.Open(sim.SlavePath()));
    EXPECT_EQ(second.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
}

TEST(SimLifecycleTest, ServesAgainAfterTheProgramClosedAndReopenedThePort) {
    CDeviceSimulator sim(ESimFamily::Orniii);
    ASSERT_TRUE(sim.Start());
    // Each round destroys its client before the next one opens the port, with no Start or Plug in
    // between.
    for (int i = 0; i < 3; ++i) {
        CPtyClient client;
        ASSERT_TRUE(client.Open(sim.SlavePath()));
        EXPECT_EQ(client.Exchange({0xD6}, 1, kReplyWaitMs), Bytes{0xD7});
    }
}

// The iterator holds a descriptor of its own on the directory. It is in both counts, so comparing
// them cancels it out.
size_t CountOpenFds() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(fds), end(fds)));
}

TEST(SimLifecycleTest, LeavesNoDescriptorOpenAfterUnplugsAndComebacks) {
    const size_t nBefore = CountOpenFds();
    {
        // The inner scope destroys the client and the simulator before the descriptors are counted
        // again.
        SSimOptions options;
        options.eFamily = ESimFamily::Orniii;
        options.nReenumerateDelayMs = 0;
        CDeviceSimulator sim(options);
        ASSERT_TRUE(sim.Start());
        sim.Unplug();
        ASSERT_TRUE(sim.Plug());
        CPtyClient client;
        ASSERT_TRUE(client.Open(sim.SlavePath()));
        ASSERT_EQ(client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
        // Start gives generation 1, Plug 2, and the comeback after 0xDC 3. The delay of 0 ms makes
        // that last change follow at once.
        ASSERT_TRUE(
            sim.WaitUntil([&] { return sim.Generation() == 3 && sim.IsPresent(); }, kReplyWaitMs));
        sim.Stop();
        sim.Stop();
    }
    EXPECT_EQ(CountOpenFds(), nBefore);
}

}  // namespace

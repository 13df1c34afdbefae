// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "CUsbScene.h"
#include "SimDeviceKind.h"
#include "SimProtocolBytes.h"
#include "UsbRig.h"
#include "ui/MessageTexts.h"

namespace {

// Pulls the cable of a simulated USB device at chosen moments and checks that the tool recovers.
// Each row prepares a scene, lets the device vanish, and expects link state 0 within a few ticks,
// the right message or none, and a closed port. The same scene then idles without its node to
// measure CPU and is plugged back in to link again, so the steps of the test body build on each
// other and their order matters.
constexpr double kIdleCpuLimitMs = 50;
// Room for the emulated machine beside each protocol limit below.
constexpr int64_t kSlackMs = 1500;
constexpr int kTicksToNotice = 2;
constexpr int kTicksToRelink = 4;
// Outside the range of a byte, so it can never match a real one.
constexpr int kAnyByte = -1;
// The pulled frame is the sixth.
constexpr int kPulledFrame = 5;
// Frames are numbered from 0 in the fault plan, so a pull at index 5 leaves six tries received,
// the broken one included.
constexpr size_t kTriesToPulledFrame = 6;

enum class EPull {
    BetweenPolls,    // the device answered; the cable goes between two ticks
    AtVersionQuery,  // the device vanishes when asked for its version
    DuringRun        // the fault plan pulls it at a step of the update
};

struct SPullRow {
    const char* pName;
    ESimFamily eFamily;
    EPull ePull;
    SFaultPlan plan;
    // The run's message; none for the poll, which never shows one.
    std::string_view strMessage;
    // The longest the run may take: the protocol's limit for the step it waits at.
    int64_t nRunLimitMs;
    // The last byte the device received before it went, or kAnyByte inside a frame.
    int nLastReceived;
    // The frame tries it received, the one it went at included.
    size_t nFrameTries;
};

class UsbCablePullTest : public testing::TestWithParam<SPullRow> {};

// When the device was last on the line: its last byte either way.
SimTime LastByteTime(const CDeviceSimulator& sim) {
    const std::vector<STraceEvent> trace = sim.Trace();
    // With no byte on the line yet there is no last time, and back() would be undefined, so the
    // present moment stands in.
    return trace.empty() ? SimClock::now() : trace.back().tTime;
}

int64_t MsBetween(SimTime tFrom, SimTime tTo) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(tTo - tFrom).count();
}

TEST_P(UsbCablePullTest, EndsWithItsMessageClosesThePortStaysIdleAndRelinksWhenPluggedBack) {
    const SPullRow& row = GetParam();
    CUsbScene scene(row.eFamily);
    // The version query is part of linking, so its fault must be planned before the first tick.
    // The other rows need a healthy link first and get their plan only afterwards.
    if (row.ePull == EPull::AtVersionQuery) {
        scene.sim->SetFaultPlan(row.plan);
        ASSERT_TRUE(scene.PlugAndSelect());
    } else {
        ASSERT_TRUE(scene.Link());
        scene.sim->SetFaultPlan(row.plan);
    }
    SimTime tPull = SimClock::now();
    // Set only by a run, which ends with its message; for the other rows the time is taken when
    // the link state has fallen to 0.
    std::optional<SimTime> tMessage;
    switch (row.ePull) {
        case EPull::BetweenPolls:
            scene.sim->Unplug();
            break;
        case EPull::AtVersionQuery:
            // TickUntil gives -1 when the ticks run out, so anything from 0 up means the device
            // did vanish.
            ASSERT_GE(scene.TickUntil([&] { return !scene.sim->IsPresent(); }, kTicksToNotice), 0);
            tPull = LastByteTime(*scene.sim);
            break;
        case EPull::DuringRun:
            // RunUpdate returns only when the run is over, so its time includes the full wait:
            // with a limit of 1000 ms it may take up to 2500.
            EXPECT_LE(scene.RunUpdate(), row.nRunLimitMs + kSlackMs);
            tMessage = SimClock::now();
            // The pull happened somewhere inside the run, so its moment is taken from the device's
            // trace.
            tPull = LastByteTime(*scene.sim);
            break;
    }
    EXPECT_GE(scene.TickUntilLinkState(0, kTicksToNotice), 0);
    const int64_t nNoticedMs = MsBetween(tPull, tMessage.value_or(SimClock::now()));
    // Printed for passing rows too, so the measured times can be read from the test log.
    std::printf("[ figure ] %s: message or red lamps %lld ms after the pull\n", row.pName,
                static_cast<long long>(nNoticedMs));

    if (row.strMessage.empty()) {
        EXPECT_TRUE(scene.host.messageBoxes.empty());
    } else {
        // Fatal, because the next line indexes the first message.
        ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
        EXPECT_EQ(scene.host.messageBoxes[0].strText, row.strMessage);
    }
    EXPECT_FALSE(scene.dlg.Port().IsOpen());
    const std::vector<uint8_t> received = scene.sim->Received();
    ASSERT_FALSE(received.empty());
    if (row.nLastReceived != kAnyByte) {
        EXPECT_EQ(received.back(), row.nLastReceived);
    }
    EXPECT_EQ(scene.sim->Frames().size(), row.nFrameTries);
    // The idle time must be measured with the node really gone, or the ticks could still find the
    // old one.
    ASSERT_TRUE(WaitForHostNodeGone(scene.nSerial));
    const double dIdleCpuMs = scene.IdleCpuMs();
    // 50 ms in 5 s is one percent of a processor.
    EXPECT_LT(dIdleCpuMs, kIdleCpuLimitMs);
    std::printf("[ figure ] %s: %.1f ms of CPU in 5 s idle\n", row.pName, dIdleCpuMs);

    // Cleared before plugging in, or the old fault could take the device away again while it
    // links.
    scene.sim->SetFaultPlan({});
    ASSERT_TRUE(scene.sim->Plug());
    ASSERT_FALSE(WaitForHostNode(scene.nSerial).isEmpty());
    const int64_t nRelinkMs = scene.TickUntilLinkState(2, kTicksToRelink);
    EXPECT_GE(nRelinkMs, 0);
    std::printf("[ figure ] %s: green %lld ms after the plug\n", row.pName,
                static_cast<long long>(nRelinkMs));
}

// Unlike the other plans this one names no step. Its row expects the restart byte to be the last
// one received and the run to give up within 5000 ms plus the slack.
SFaultPlan NeverReturns() {
    SFaultPlan plan;
    plan.bNeverReturns = true;
    return plan;
}

using P = SFaultPlan;
using S = ESimStep;
// Rows without a run leave the message empty and the limit at 0; the limit is read only for
// DuringRun. Pulls before the frames expect 0 tries and a known last byte, while pulls inside a
// frame accept any last byte.
const SPullRow kPullRows[] = {
    {"EscBetweenPolls", ESimFamily::Esc, EPull::BetweenPolls, {}, {}, 0, kSimVersionRequestByte, 0},
    {"OrniiiBetweenPolls",
     ESimFamily::Orniii,
     EPull::BetweenPolls,
     {},
     {},
     0,
     kSimVersionRequestByte,
     0},
    {"EscAtVersionQuery",
     ESimFamily::Esc,
     EPull::AtVersionQuery,
     P{}.Add(P::UnplugAt(S::Version)),
     {},
     0,
     kSimVersionRequestByte,
     0},
    {"OrniiiAtVersionQuery",
     ESimFamily::Orniii,
     EPull::AtVersionQuery,
     P{}.Add(P::UnplugAt(S::Version)),
     {},
     0,
     kSimVersionRequestByte,
     0},
    {"EscAtHandshake", ESimFamily::Esc, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Start)),
     msg::kTx39Timeover, 1000, kSimStartByte, 0},
    {"ZokAtErase", ESimFamily::Zoke, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Erase)),
     msg::kTx31Timeover, 1000, kSimEraseByte, 0},
    {"EscInTheFrames", ESimFamily::Esc, EPull::DuringRun,
     P{}.Add(P::UnplugAt(S::Frame, kPulledFrame)), msg::kDataTransferError, 2000, kAnyByte,
     kTriesToPulledFrame},
    {"ZokInTheFrames", ESimFamily::Zoke, EPull::DuringRun,
     P{}.Add(P::UnplugAt(S::Frame, kPulledFrame)), msg::kDataTransferError, 2000, kAnyByte,
     kTriesToPulledFrame},
    {"OrniiiAtHandshake", ESimFamily::Orniii, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Start)),
     msg::kTx39Timeover, 1000, kSimStartByte, 0},
    {"OrniiiInTheRecords", ESimFamily::Orniii, EPull::DuringRun,
     P{}.Add(P::UnplugAt(S::Frame, kPulledFrame)), msg::kNoReturnMessage, 2000, kAnyByte,
     kTriesToPulledFrame},
    {"OrniiiWaitingForRepairMode", ESimFamily::Orniii, EPull::DuringRun, NeverReturns(),
     msg::kRestartIntoRepairModeFail, 5000, kSimRestartByte, 0},
};

// The names become part of the test names, where GoogleTest allows only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Steps, UsbCablePullTest, testing::ValuesIn(kPullRows),
                         [](const testing::TestParamInfo<SPullRow>& info) {
                             return std::string(info.param.pName);
                         });

}  // namespace

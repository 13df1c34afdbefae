// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "CUsbScene.h"
#include "SimDeviceKind.h"
#include "UsbRig.h"
#include "app/MessageTexts.h"

namespace {

constexpr double kIdleCpuLimitMs = 50;
// Room for the emulated machine beside each protocol limit below.
constexpr int64_t kSlackMs = 1500;
constexpr int kTicksToNotice = 2;
constexpr int kTicksToRelink = 4;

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
    QStringView strMessage;
    // The longest the run may take: the protocol's limit for the step it waits at.
    int64_t nRunLimitMs;
};

class UsbCablePullTest : public testing::TestWithParam<SPullRow> {};

// When the device was last on the line: its last byte either way.
SimTime LastByteTime(const CDeviceSimulator& sim) {
    const std::vector<STraceEvent> trace = sim.Trace();
    return trace.empty() ? SimClock::now() : trace.back().tTime;
}

int64_t MsBetween(SimTime tFrom, SimTime tTo) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(tTo - tFrom).count();
}

TEST_P(UsbCablePullTest, EndsWithItsMessageClosesThePortStaysIdleAndRelinksWhenPluggedBack) {
    const SPullRow& row = GetParam();
    CUsbScene scene(row.eFamily);
    if (row.ePull == EPull::AtVersionQuery) {
        scene.sim->SetFaultPlan(row.plan);
        ASSERT_TRUE(scene.PlugAndSelect());
    } else {
        ASSERT_TRUE(scene.Link());
        scene.sim->SetFaultPlan(row.plan);
    }
    SimTime tPull = SimClock::now();
    std::optional<SimTime> tMessage;
    switch (row.ePull) {
        case EPull::BetweenPolls:
            scene.sim->Unplug();
            break;
        case EPull::AtVersionQuery:
            ASSERT_GE(scene.TickUntil([&] { return !scene.sim->IsPresent(); }, kTicksToNotice), 0);
            tPull = LastByteTime(*scene.sim);
            break;
        case EPull::DuringRun:
            EXPECT_LE(scene.RunUpdate(), row.nRunLimitMs + kSlackMs);
            tMessage = SimClock::now();
            tPull = LastByteTime(*scene.sim);
            break;
    }
    EXPECT_GE(scene.TickUntilLinkState(0, kTicksToNotice), 0);
    const int64_t nNoticedMs = MsBetween(tPull, tMessage.value_or(SimClock::now()));
    std::printf("[ figure ] %s: message or red lamps %lld ms after the pull\n", row.pName,
                static_cast<long long>(nNoticedMs));

    if (row.strMessage.isEmpty()) {
        EXPECT_TRUE(scene.host.messageBoxes.empty());
    } else {
        ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
        EXPECT_EQ(scene.host.messageBoxes[0].strText.toStdString(),
                  row.strMessage.toString().toStdString());
    }
    EXPECT_FALSE(scene.dlg.m_port.IsOpen());
    ASSERT_TRUE(WaitForHostNodeGone(scene.nSerial));
    const double dIdleCpuMs = scene.IdleCpuMs();
    EXPECT_LT(dIdleCpuMs, kIdleCpuLimitMs);
    std::printf("[ figure ] %s: %.1f ms of CPU in 5 s idle\n", row.pName, dIdleCpuMs);

    scene.sim->SetFaultPlan({});
    ASSERT_TRUE(scene.sim->Plug());
    ASSERT_FALSE(WaitForHostNode(scene.nSerial).isEmpty());
    const int64_t nRelinkMs = scene.TickUntilLinkState(2, kTicksToRelink);
    EXPECT_GE(nRelinkMs, 0);
    std::printf("[ figure ] %s: green %lld ms after the plug\n", row.pName,
                static_cast<long long>(nRelinkMs));
}

SFaultPlan NeverReturns() {
    SFaultPlan plan;
    plan.bNeverReturns = true;
    return plan;
}

using P = SFaultPlan;
using S = ESimStep;
const SPullRow kPullRows[] = {
    {"EscBetweenPolls", ESimFamily::Esc, EPull::BetweenPolls, {}, {}, 0},
    {"OrniiiBetweenPolls", ESimFamily::Orniii, EPull::BetweenPolls, {}, {}, 0},
    {"EscAtVersionQuery",
     ESimFamily::Esc,
     EPull::AtVersionQuery,
     P{}.Add(P::UnplugAt(S::Version)),
     {},
     0},
    {"OrniiiAtVersionQuery",
     ESimFamily::Orniii,
     EPull::AtVersionQuery,
     P{}.Add(P::UnplugAt(S::Version)),
     {},
     0},
    {"EscAtHandshake", ESimFamily::Esc, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Start)),
     msg::kTx39Timeover, 1000},
    {"ZokAtErase", ESimFamily::Zoke, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Erase)),
     msg::kTx31Timeover, 1000},
    {"EscInTheFrames", ESimFamily::Esc, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Frame, 5)),
     msg::kDataTransferError, 2000},
    {"ZokInTheFrames", ESimFamily::Zoke, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Frame, 5)),
     msg::kDataTransferError, 2000},
    {"OrniiiAtHandshake", ESimFamily::Orniii, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Start)),
     msg::kTx39Timeover, 1000},
    {"OrniiiInTheRecords", ESimFamily::Orniii, EPull::DuringRun, P{}.Add(P::UnplugAt(S::Frame, 5)),
     msg::kNoReturnMessage, 2000},
    {"OrniiiWaitingForRepairMode", ESimFamily::Orniii, EPull::DuringRun, NeverReturns(),
     msg::kRestartIntoRepairModeFail, 5000},
};

INSTANTIATE_TEST_SUITE_P(Steps, UsbCablePullTest, testing::ValuesIn(kPullRows),
                         [](const testing::TestParamInfo<SPullRow>& info) {
                             return std::string(info.param.pName);
                         });

}  // namespace

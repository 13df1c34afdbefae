// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleRun.h"

#include "ProcessResources.h"
#include "RandomFaultPlans.h"
#include "common/ControlIds.h"

namespace {

// Short, so that many ORNIII runs fit; the run waits for the device far longer than this.
constexpr int kReenumerateDelayMs = 40;
// A device on its way back from a restart is waited for this long before it is plugged in.
constexpr int kComeBackWaitMs = 5 * kReenumerateDelayMs;
// Ticks after a failed run: one finds the port closed, one attaches, one pings; the rest allow
// for a late answer of the run that the first ping takes for its echo.
constexpr int kMaxRecoveryTicks = 12;
constexpr uint8_t kLinkStateAnswering = 2;
// ORNIII runs time their restart on the tick counter, so it runs at real speed for them.
constexpr uint32_t kEscClockRate = 50;
// An answer the program gave up on is still sent when its delay is over; the next run must not
// take it for an answer of its own.
constexpr int kOwedAnswersWaitMs = kMaxFaultsPerPlan * kLongFaultDelayMs + 1000;

::testing::AssertionResult TickUntilLinked(CControllerRig& rig) {
    for (int nTick = 0; nTick < kMaxRecoveryTicks; ++nTick) {
        rig.Tick();
        if (rig.dlg.LinkState() >= kLinkStateAnswering && rig.dlg.Port().IsOpen()) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "the link did not come up again; link state " << int{rig.dlg.LinkState()};
}

}  // namespace

::testing::AssertionResult SelectFamily(CControllerRig& rig, ESimFamily eFamily) {
    rig.host.nClockRate = eFamily == ESimFamily::Esc ? kEscClockRate : 1;
    SSimOptions options = CControllerRig::Options(eFamily);
    options.nReenumerateDelayMs = kReenumerateDelayMs;
    const ::testing::AssertionResult used = rig.Use(options);
    if (!used) {
        return used;
    }
    rig.Select(eFamily);
    return TickUntilLinked(rig);
}

SRunOutcome RunSchedule(CControllerRig& rig, const SUpdateFile& file, const SFaultPlan& plan) {
    const std::string strPath = rig.WriteFile(file.content, std::string("update"));
    rig.sim->SetFaultPlan(plan);
    rig.ClearRecords();

    SRunOutcome outcome;
    outcome.nRunMs = rig.RunUpdate(strPath);
    outcome.eFamily = rig.sim->Family();
    outcome.messageBoxes = rig.host.messageBoxes;
    outcome.frames = rig.sim->Frames();
    outcome.nLinkState = rig.dlg.LinkState();
    outcome.bPortOpen = rig.dlg.Port().IsOpen();
    outcome.nOwnPortLocks = CountOwnPortLocks();
    outcome.timerLog = rig.host.timerLog;
    outcome.pollPeriodMs = rig.host.TimerPeriod(POLL_TIMER_ID);
    outcome.bUpdateEnabled = rig.host.IsEnabled(IDC_UPDATE);
    return outcome;
}

::testing::AssertionResult Recover(CControllerRig& rig) {
    CDeviceSimulator& device = *rig.sim;
    device.SetFaultPlan({});
    if (!device.WaitUntilQuiet(kOwedAnswersWaitMs)) {
        return ::testing::AssertionFailure() << "the device still owes answers of the last run";
    }
    if (!device.IsPresent() && !device.WaitForPresent(true, kComeBackWaitMs) && !device.Plug()) {
        return ::testing::AssertionFailure() << "the device could not be plugged in again";
    }
    return TickUntilLinked(rig);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CScheduleBench.h"

#include <QElapsedTimer>
#include <QFile>

#include "CSimDeviceSource.h"
#include "ProcessResources.h"
#include "RandomFaultPlans.h"
#include "SimDeviceKind.h"
#include "app/ControlIds.h"
#include "serial/CSerialPort.h"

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

SSimOptions DeviceOptions(ESimFamily eFamily) {
    SSimOptions options;
    options.eFamily = eFamily;
    options.nReenumerateDelayMs = kReenumerateDelayMs;
    return options;
}

}  // namespace

CScheduleBench::CScheduleBench() {
    dlg.OnInitDialog();
}

CScheduleBench::~CScheduleBench() {
    CSerialPort::SetDeviceSource(nullptr);
}

::testing::AssertionResult CScheduleBench::Select(ESimFamily eFamily) {
    m_eFamily = eFamily;
    host.nClockRate = eFamily == ESimFamily::Esc ? kEscClockRate : 1;
    std::unique_ptr<CDeviceSimulator>& device = m_devices[eFamily];
    if (!device) {
        device = std::make_unique<CDeviceSimulator>(DeviceOptions(eFamily));
        if (!device->Start()) {
            return ::testing::AssertionFailure() << "the simulated device did not start";
        }
    }
    CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
        std::initializer_list<const CDeviceSimulator*>{device.get()}));
    dlg.SelectDeviceKind(DeviceKindOf(eFamily));
    return TickUntilLinked();
}

SRunOutcome CScheduleBench::Run(const SUpdateFile& file, const SFaultPlan& plan) {
    const QString strPath = m_dir.filePath(QStringLiteral("update"));
    QFile output(strPath);
    if (output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        output.write(file.content);
    }
    output.close();

    CDeviceSimulator& device = Device();
    device.SetFaultPlan(plan);
    device.ClearRecords();
    host.ClearLog();
    host.fileAnswers = {strPath};
    QElapsedTimer clock;
    clock.start();
    dlg.OnBnClickedUpdate();

    SRunOutcome outcome;
    outcome.nRunMs = clock.elapsed();
    outcome.eFamily = m_eFamily;
    outcome.messageBoxes = host.messageBoxes;
    outcome.frames = device.Frames();
    outcome.nLinkState = dlg.m_nLinkState;
    outcome.bPortOpen = dlg.m_port.IsOpen();
    outcome.nOwnPortLocks = CountOwnPortLocks();
    outcome.timerLog = host.timerLog;
    outcome.pollPeriodMs = host.TimerPeriod(POLL_TIMER_ID);
    outcome.bUpdateEnabled = host.IsEnabled(IDC_UPDATE);
    return outcome;
}

::testing::AssertionResult CScheduleBench::Recover() {
    CDeviceSimulator& device = Device();
    device.SetFaultPlan({});
    if (!device.WaitUntilQuiet(kOwedAnswersWaitMs)) {
        return ::testing::AssertionFailure() << "the device still owes answers of the last run";
    }
    if (!device.IsPresent() && !device.WaitForPresent(true, kComeBackWaitMs) && !device.Plug()) {
        return ::testing::AssertionFailure() << "the device could not be plugged in again";
    }
    return TickUntilLinked();
}

::testing::AssertionResult CScheduleBench::TickUntilLinked() {
    for (int nTick = 0; nTick < kMaxRecoveryTicks; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
        if (dlg.m_nLinkState >= kLinkStateAnswering && dlg.m_port.IsOpen()) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure()
           << "the link did not come up again; link state " << int{dlg.m_nLinkState};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "IdleTicks.h"

#include <memory>

#include "BenchClock.h"
#include "CDeviceSimulator.h"
#include "CRecordingHost.h"
#include "CSimDeviceSource.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"
#include "serial/CSystemDeviceSource.h"

namespace {

// Times the dialog's poll timer handler while the link state stays the same. A device source is
// installed in CSerialPort first, then a dialog is built, brought to the expected link state by
// ticks that are not timed, and ticked again between clock readings. Empty figures mean that the
// simulator did not start, or that the state was not reached or not kept.
constexpr double kNsPerMs = 1e6;
constexpr int kMaxLinkTicks = 10;

uint8_t SteadyLinkState(EIdleCase eCase) {
    switch (eCase) {
        case EIdleCase::NoAdapter:
            return 0;
        case EIdleCase::SilentDevice:
            return 1;
        case EIdleCase::AnsweringDevice:
            return 2;
    }
    return 0;
}

STickFigures TickSteadily(CKelvoranUpdateToolDlg& dlg, uint8_t nState, int nTicks) {
    STickFigures figures;
    for (int nTick = 0; nTick < kMaxLinkTicks && dlg.LinkState() != nState; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
    }
    if (dlg.LinkState() != nState) {
        return figures;
    }
    for (int nTick = 0; nTick < nTicks; ++nTick) {
        const int64_t nCpuStart = ThreadCpuNs();
        const int64_t nWallStart = MonotonicNs();
        dlg.OnTimer(POLL_TIMER_ID);
        figures.cpuMs.push_back(double(ThreadCpuNs() - nCpuStart) / kNsPerMs);
        figures.wallMs.push_back(double(MonotonicNs() - nWallStart) / kNsPerMs);
        // One tick that ends in another state drops the earlier samples too, so the figures never
        // mix two link states.
        if (dlg.LinkState() != nState) {
            return STickFigures{};
        }
    }
    return figures;
}

}  // namespace

STickFigures MeasureIdleTicks(EIdleCase eCase, int nTicks) {
    std::unique_ptr<CDeviceSimulator> sim;
    if (eCase == EIdleCase::NoAdapter) {
        CSerialPort::SetDeviceSource(std::make_shared<CSystemDeviceSource>());
    } else {
        sim = std::make_unique<CDeviceSimulator>(ESimFamily::Esc);
        SFaultPlan plan;
        plan.bSilent = eCase == EIdleCase::SilentDevice;
        sim->SetFaultPlan(plan);
        if (!sim->Start()) {
            return {};
        }
        CSerialPort::SetDeviceSource(std::make_shared<CSimDeviceSource>(
            std::initializer_list<const CDeviceSimulator*>{sim.get()}));
    }
    CRecordingHost host;
    STickFigures figures;
    {
        // The inner scope destroys the dialog before the device source is taken away and the
        // simulator goes, so it never outlives what it polls.
        CKelvoranUpdateToolDlg dlg(host);
        dlg.OnInitDialog();
        dlg.OnBnClickedEsc();
        figures = TickSteadily(dlg, SteadyLinkState(eCase), nTicks);
    }
    CSerialPort::SetDeviceSource(nullptr);
    return figures;
}

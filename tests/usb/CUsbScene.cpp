// SPDX-License-Identifier: GPL-3.0-or-later
#include "CUsbScene.h"

#include <QElapsedTimer>
#include <QThread>

#include "SimDeviceKind.h"
#include "UsbRig.h"
#include "common/ControlIds.h"

namespace {

// Drives the real dialog against one simulated USB device, with no event loop: time passes only
// because Tick sleeps for the poll timer's period and then calls OnTimer itself. Plugging,
// linking, waiting and idling are all built on that one step.
constexpr int kIdleMs = 5000;
constexpr unsigned kFallbackPeriodMs = 500;
// Attach, ping and version take two ticks; two more for a device still settling.
constexpr int kTicksToLink = 4;

}  // namespace

CUsbScene::CUsbScene(ESimFamily eFamily)
    : nSerial(NextUsbSerial()),
      dlg(host),
      sim(MakeUsbSimulator(eFamily, nSerial)),
      m_eFamily(eFamily) {}

bool CUsbScene::PlugAndSelect() {
    // The order matters: the device must run and its node must exist before the dialog is set up,
    // and a failed step skips the rest.
    if (!sim->Start() || WaitForHostNode(nSerial).isEmpty() || !dlg.OnInitDialog()) {
        return false;
    }
    dlg.SelectDeviceKind(DeviceKindOf(m_eFamily));
    return true;
}

bool CUsbScene::Link() {
    return PlugAndSelect() && TickUntilLinkState(2, kTicksToLink) >= 0;
}

void CUsbScene::Tick() {
    QThread::msleep(host.TimerPeriod(POLL_TIMER_ID).value_or(kFallbackPeriodMs));
    dlg.OnTimer(POLL_TIMER_ID);
}

int64_t CUsbScene::TickUntil(const std::function<bool()>& condition, int nTicks) {
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < nTicks && !condition(); ++i) {
        Tick();
    }
    // Asked once more so that a condition met by the very last tick still counts.
    return condition() ? clock.elapsed() : -1;
}

int64_t CUsbScene::TickUntilLinkState(uint8_t nState, int nTicks) {
    return TickUntil([&] { return dlg.LinkState() == nState; }, nTicks);
}

int64_t CUsbScene::RunUpdate() {
    // Queued before the click, because the run asks for its file inside it.
    host.fileAnswers.push_back(SampleFileOf(m_eFamily).toStdString());
    QElapsedTimer clock;
    clock.start();
    dlg.OnBnClickedUpdate();
    return clock.elapsed();
}

double CUsbScene::IdleCpuMs() {
    const double dStart = ProcessCpuMs();
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kIdleMs) {
        Tick();
    }
    return ProcessCpuMs() - dStart;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "common/ControlIds.h"

namespace {

// Holds the window on purpose: the device finishes on its own before it is polled again. The
// host sleeps meanwhile instead of spinning.
void WaitOnHostClock(CDialogHost& host, uint32_t nWaitMs) {
    const uint32_t nStart = host.GetTickCount();
    for (uint32_t nElapsed = 0; nElapsed < nWaitMs; nElapsed = host.GetTickCount() - nStart) {
        host.Sleep(nWaitMs - nElapsed);
    }
}

}  // namespace

std::optional<ERunEnd> CKelvoranUpdateToolDlg::CheckLinkForRun() const {
    if (m_nLinkState == LINK_NONE) {
        return ERunEnd::UsbConnectionError;
    }
    if (m_nLinkState == LINK_ADAPTER) {
        return ERunEnd::DeviceConnectionError;
    }
    return std::nullopt;
}

// The ends that come before the port is taken over: the box alone.
ERunEnd CKelvoranUpdateToolDlg::TellRunEnd(ERunEnd end) {
    if (const std::optional<SRunEndMessage> message = RunEndMessage(end)) {
        m_host.MessageBox(std::string(message->text), message->kind);
    }
    return end;
}

// Every end after the poll was stopped: the port by the end's rule, its box, and the poll again
// at the family's period.
ERunEnd CKelvoranUpdateToolDlg::EndRun(ERunEnd end, const SDeviceFamily& family) {
    if (end == ERunEnd::Updated) {
        EndUpdate(family);
    } else {
        if (EndClosesPort(end)) {
            m_port.Close();
        }
        TellRunEnd(end);
    }
    m_host.SetTimer(POLL_TIMER_ID, family.nPollPeriodAfterRunMs);
    return end;
}

// The next poll reads the version again, once.
void CKelvoranUpdateToolDlg::EndUpdate(const SDeviceFamily& family) {
    m_host.SetDlgItemText(IDC_PROGRESS, std::string());
    m_host.UpdateWindow();
    WaitOnHostClock(m_host, family.nFinalWaitMs);
    if (family.bClosesPortAfterUpdate) {
        m_port.Close();
    }
    m_bRefreshVersion = 1;
    SetLinkState(family.linkAfterUpdate, ELampRepaint::Always);
}

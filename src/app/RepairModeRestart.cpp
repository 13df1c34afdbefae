// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "link/Ping.h"
#include "serial/DeviceDiscovery.h"
#include "update/OrniiiWire.h"

namespace {

// Tick counts wrap after 2^32 ms; the unsigned difference stays right across the wrap.
uint32_t ElapsedMs(const CDialogHost& host, uint32_t nStartTick) {
    return host.GetTickCount() - nStartTick;
}

bool PingRepairMode(CSerialPort& port) {
    return PingDevice(port, kOrniiiPingAnswer, orniii::kRepairPingReplyTimeoutMs) ==
           EPingOutcome::RightAnswer;
}

}  // namespace

// Asks the running firmware to restart into repair mode; true when it acknowledged. A device
// already there does not answer, and is found all the same by the wait that follows.
bool CKelvoranUpdateToolDlg::SendRestartCommand() {
    const uint32_t nStartTick = m_host.GetTickCount();
    do {
        if (RestartCommandAcknowledged(m_port)) {
            m_port.Close();
            return true;
        }
        m_host.Sleep(orniii::kRestartRetryPauseMs);
    } while (ElapsedMs(m_host, nStartTick) <= orniii::kRestartRetryWindowMs);
    return false;
}

// Until the next attempt: a short pause after one that found the port but could not open or ping
// it; otherwise until the devices change, the old port's time is up or the time to look again has
// come.
void CKelvoranUpdateToolDlg::WaitForRepairModePort(const SUsbLocation& restarted, bool bMayAttach,
                                                   uint32_t nStartTick) {
    const uint32_t nElapsedMs = ElapsedMs(m_host, nStartTick);
    const bool bPortThere = bMayAttach && HasOrniiiPortAt(m_port.ListedDevices(), restarted);
    const uint32_t nMarkMs = !bMayAttach && nElapsedMs < orniii::kOldPortLeftAloneMs
                                 ? orniii::kOldPortLeftAloneMs
                                 : orniii::kWaitForRepairModeMs + 1;
    const uint32_t nWaitMs =
        nElapsedMs < nMarkMs ? std::min(nMarkMs - nElapsedMs, orniii::kRepairModeRecheckMs) : 0;
    if (bPortThere || WaitForDeviceChange(nWaitMs) == EDeviceWait::Unwatched) {
        m_host.Sleep(orniii::kRepairModeRetryPauseMs);
    }
}

// The device re-enumerates on a new port after the restart, so it is looked for again by its USB
// identity, at the location it was attached at, until it answers the ping or the time is up,
// waking for the devices' changes between attempts. A device that acknowledged lingers a moment
// on its old port, which is left alone until it is gone, or until it has stayed so long that the
// device is taken to restart in place. A port left open by the restart command makes the first
// attach fail; the close after it clears the way.
bool CKelvoranUpdateToolDlg::RestartIntoRepairMode() {
    const SUsbLocation restarted = m_usbLocation;
    bool bMayAttach = !SendRestartCommand() || !restarted.IsKnown();
    const uint32_t nStartTick = m_host.GetTickCount();
    do {
        bMayAttach = bMayAttach || ElapsedMs(m_host, nStartTick) >= orniii::kOldPortLeftAloneMs ||
                     !IsOrniiiPortListedAt(restarted);
        if (bMayAttach && AttachOrniiiPort(restarted) && PingRepairMode(m_port)) {
            return true;
        }
        m_port.Close();
        WaitForRepairModePort(restarted, bMayAttach, nStartTick);
    } while (ElapsedMs(m_host, nStartTick) <= orniii::kWaitForRepairModeMs);
    return false;
}

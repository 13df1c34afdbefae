// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "link/LinkRules.h"
#include "link/Ping.h"
#include "serial/CSerialPort.h"

// The attach has already invalidated the lamps; the status line follows at once so that the user
// sees the adapter taken before the device is pinged.
void CKelvoranUpdateToolDlg::AttachEscZokAdapter() {
    if (!AttachUsbAdapter()) {
        return;
    }
    SetLinkState(LINK_ADAPTER, ELampRepaint::AlreadyAsked);
    UpdateStatusText();
}

void CKelvoranUpdateToolDlg::QueryVersionInEscZokLink() {
    if (!QueryFirmwareVersion()) {
        return;
    }
    if (m_nLinkState == LINK_ADAPTER) {
        SetLinkState(LINK_DEVICE);
    } else {
        m_bRefreshVersion = 0;
    }
}

// The ESC and Zo-Ke machine; the families differ only in the answer byte.
void CKelvoranUpdateToolDlg::PollEscZokLink(const SDeviceFamily& family) {
    if (m_nLinkState == LINK_NONE) {
        AttachEscZokAdapter();
        return;
    }
    if (m_nLinkState > LINK_UPDATED) {
        return;
    }
    const EPingOutcome outcome =
        PingDevice(m_port, family.nPingAnswer, family.nPingAnswerTimeoutMs);
    switch (EscZokStepAfterPing(m_nLinkState, outcome, m_bRefreshVersion != 0)) {
        case ELinkStep::LoseLink:
            LoseLink();
            break;
        case ELinkStep::FallToSilent:
            SetLinkState(LINK_ADAPTER);
            break;
        case ELinkStep::QueryVersion:
            QueryVersionInEscZokLink();
            break;
        case ELinkStep::Keep:
            break;
    }
}

// The ORNIII machine runs on m_bPortOpen and writes the link state as its result. The flag
// outlives a family switch and an ORNIII run, which close the port behind it: the next exchange
// fails on the closed port and clears it, and the tick after that attaches again.
void CKelvoranUpdateToolDlg::PollOrniiiLink(const SDeviceFamily& family) {
    if (m_bPortOpen == 0) {
        if (AttachOrniiiPort()) {
            m_bPortOpen = 1;
            SetLinkState(LINK_ADAPTER, ELampRepaint::Always);
        }
        return;
    }
    if (m_bPortOpen != 1) {
        return;
    }
    const EPingOutcome outcome =
        PingDevice(m_port, family.nPingAnswer, family.nPingAnswerTimeoutMs);
    switch (OrniiiStepAfterPing(m_nLinkState, outcome, m_bRefreshVersion != 0)) {
        case ELinkStep::LoseLink:
            LoseLink();
            m_bPortOpen = 0;
            break;
        case ELinkStep::FallToSilent:
            SetLinkState(LINK_ADAPTER);
            break;
        case ELinkStep::QueryVersion:
            // The lamps go green on the answer alone; the version is shown when it can be read.
            QueryFirmwareVersion();
            m_bRefreshVersion = 0;
            SetLinkState(LINK_DEVICE, ELampRepaint::Always);
            break;
        case ELinkStep::Keep:
            break;
    }
}

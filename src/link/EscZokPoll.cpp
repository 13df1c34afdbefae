// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "link/LinkSteps.h"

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

void CKelvoranUpdateToolDlg::PollEscLink() {
    PollEscZokLink(*FindDeviceFamily(DEVICE_ESC));
}

void CKelvoranUpdateToolDlg::PollZokLink() {
    PollEscZokLink(*FindDeviceFamily(DEVICE_ZOKE));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "link/LinkProtocol.h"
#include "link/LinkSteps.h"

namespace {

// The attach has already invalidated the lamps; the status line follows at once so that the user
// sees the adapter taken before the device is pinged.
void AttachEscZokAdapter(CKelvoranUpdateToolDlg& dlg) {
    if (!dlg.AttachUsbAdapter()) {
        return;
    }
    dlg.m_nLinkState = 1;
    dlg.UpdateStatusText();
}

void QueryVersionInEscZokLink(CKelvoranUpdateToolDlg& dlg) {
    if (!dlg.QueryFirmwareVersion()) {
        return;
    }
    if (dlg.m_nLinkState == 1) {
        MoveLinkState(dlg, 2);
    } else {
        dlg.m_bRefreshVersion = 0;
    }
}

// The ESC and Zo-Ke machine; the families differ only in the answer byte.
void PollEscZokLink(CKelvoranUpdateToolDlg& dlg, uint8_t nAnswer) {
    if (dlg.m_nLinkState == 0) {
        AttachEscZokAdapter(dlg);
        return;
    }
    if (dlg.m_nLinkState > 3) {
        return;
    }
    const EPingOutcome outcome = PingDevice(dlg.m_port, nAnswer, kEscZokPingAnswerTimeoutMs);
    switch (EscZokStepAfterPing(dlg.m_nLinkState, outcome, dlg.m_bRefreshVersion != 0)) {
        case ELinkStep::LoseLink:
            LoseLink(dlg);
            break;
        case ELinkStep::FallToSilent:
            MoveLinkState(dlg, 1);
            break;
        case ELinkStep::QueryVersion:
            QueryVersionInEscZokLink(dlg);
            break;
        case ELinkStep::Keep:
            break;
    }
}

}  // namespace

void CKelvoranUpdateToolDlg::PollEscLink() {
    PollEscZokLink(*this, kEscPingAnswer);
}

void CKelvoranUpdateToolDlg::PollZokLink() {
    PollEscZokLink(*this, kZokPingAnswer);
}

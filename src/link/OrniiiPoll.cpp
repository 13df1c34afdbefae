// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "link/LinkProtocol.h"
#include "link/LinkSteps.h"

// The ORNIII machine runs on m_bPortOpen and writes the link state as its result. The flag
// outlives a family switch and an ORNIII run, which close the port behind it: the next exchange
// fails on the closed port and clears it, and the tick after that attaches again.
void CKelvoranUpdateToolDlg::PollOrniiiLink() {
    if (m_bPortOpen == 0) {
        if (AttachOrniiiPort()) {
            m_bPortOpen = 1;
            m_nLinkState = 1;
            m_host.InvalidateRect(m_rcLamps);
        }
        return;
    }
    if (m_bPortOpen != 1) {
        return;
    }
    const EPingOutcome outcome = PingDevice(m_port, kOrniiiPingAnswer, kOrniiiPingAnswerTimeoutMs);
    switch (OrniiiStepAfterPing(m_nLinkState, outcome, m_bRefreshVersion != 0)) {
        case ELinkStep::LoseLink:
            LoseLink(*this);
            m_bPortOpen = 0;
            break;
        case ELinkStep::FallToSilent:
            MoveLinkState(*this, 1);
            break;
        case ELinkStep::QueryVersion:
            // The lamps go green on the answer alone; the version is shown when it can be read.
            QueryFirmwareVersion();
            m_nLinkState = 2;
            m_bRefreshVersion = 0;
            m_host.InvalidateRect(m_rcLamps);
            break;
        case ELinkStep::Keep:
            break;
    }
}

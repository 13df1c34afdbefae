// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "link/LinkSteps.h"

// The ORNIII machine runs on m_bPortOpen and writes the link state as its result. The flag
// outlives a family switch and an ORNIII run, which close the port behind it: the next exchange
// fails on the closed port and clears it, and the tick after that attaches again.
void CKelvoranUpdateToolDlg::PollOrniiiLink() {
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
    const SDeviceFamily& family = *FindDeviceFamily(DEVICE_ORNIII);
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

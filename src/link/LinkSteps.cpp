// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/LinkSteps.h"

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

EPingOutcome PingDevice(CSerialPort& port, uint8_t nAnswer, uint32_t nAnswerTimeoutMs) {
    if (!port.SendByte(kPingByte)) {
        return EPingOutcome::ExchangeFailed;
    }
    if (!port.ReadByteEquals(nAnswer, nAnswerTimeoutMs)) {
        return EPingOutcome::NoRightAnswer;
    }
    return EPingOutcome::RightAnswer;
}

void LoseLink(CKelvoranUpdateToolDlg& dlg) {
    dlg.m_port.Close();
    dlg.m_nLinkState = 0;
    dlg.m_host.InvalidateRect(dlg.m_rcLamps);
}

void MoveLinkState(CKelvoranUpdateToolDlg& dlg, uint8_t nLinkState) {
    if (dlg.m_nLinkState == nLinkState) {
        return;
    }
    dlg.m_nLinkState = nLinkState;
    dlg.m_host.InvalidateRect(dlg.m_rcLamps);
}

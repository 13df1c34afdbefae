// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"

std::optional<ERunEnd> CKelvoranUpdateToolDlg::CheckLinkForRun() const {
    if (m_nLinkState == LINK_NONE) {
        return ERunEnd::UsbConnectionError;
    }
    if (m_nLinkState == LINK_ADAPTER) {
        return ERunEnd::DeviceConnectionError;
    }
    return std::nullopt;
}

ERunEnd CKelvoranUpdateToolDlg::TellRunEnd(ERunEnd end) {
    if (const std::optional<SRunEndMessage> message = RunEndMessage(end)) {
        m_host.MessageBox(std::string(message->text), message->kind);
    }
    return end;
}

ERunEnd CKelvoranUpdateToolDlg::EndRunWithFailure(ERunEnd end, unsigned nPollPeriodMs) {
    m_port.Close();
    TellRunEnd(end);
    m_host.SetTimer(POLL_TIMER_ID, nPollPeriodMs);
    return end;
}

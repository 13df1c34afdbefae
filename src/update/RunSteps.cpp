// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/RunSteps.h"

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"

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
        m_host.MessageBox(message->text.toString(), message->kind);
    }
    return end;
}

ERunEnd CKelvoranUpdateToolDlg::EndRunWithFailure(ERunEnd end, unsigned nPollPeriodMs) {
    m_port.Close();
    TellRunEnd(end);
    m_host.SetTimer(POLL_TIMER_ID, nPollPeriodMs);
    return end;
}

QString FormatProgressText(const QString& strTransferring, uint64_t nPercent) {
    return strTransferring + u' ' + QString::number(nPercent) + u'%';
}

CRunProgress::CRunProgress(CDialogHost& host, const QString& strTransferring, uint64_t nTotal)
    : m_host(host), m_strTransferring(strTransferring), m_nTotal(nTotal) {}

void CRunProgress::AddAcknowledged(uint64_t nFrameBytes) {
    m_nSent += nFrameBytes;
    const uint64_t nPercent = m_nSent * 100 / m_nTotal;
    if (nPercent == m_nLastPercent) {
        return;
    }
    m_nLastPercent = nPercent;
    m_host.SetDlgItemText(IDC_PROGRESS, FormatProgressText(m_strTransferring, nPercent));
    m_host.UpdateWindow();
}

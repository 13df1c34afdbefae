// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/RunFrame.h"

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"

bool CheckLinkForRun(CKelvoranUpdateToolDlg& dlg) {
    if (dlg.m_nLinkState == 0) {
        dlg.m_host.MessageBox(msg::kUsbConnectionError.toString(), EMessageBoxKind::ErrorIcon);
        return false;
    }
    if (dlg.m_nLinkState == 1) {
        dlg.m_host.MessageBox(msg::kDeviceConnectionError.toString(), EMessageBoxKind::ErrorIcon);
        return false;
    }
    return true;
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

void EndRunWithFailure(CKelvoranUpdateToolDlg& dlg, QStringView strText, unsigned nPollPeriodMs) {
    dlg.m_port.Close();
    dlg.m_host.MessageBox(strText.toString(), EMessageBoxKind::OkOnly);
    dlg.m_host.SetTimer(POLL_TIMER_ID, nPollPeriodMs);
}

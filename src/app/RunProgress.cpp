// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunProgress.h"

#include "app/CDialogHost.h"
#include "common/ControlIds.h"

std::string FormatProgressText(const std::string& strTransferring, uint64_t nPercent) {
    return strTransferring + ' ' + std::to_string(nPercent) + '%';
}

CRunProgress::CRunProgress(CDialogHost& host, const std::string& strTransferring, uint64_t nTotal)
    : m_host(host), m_strTransferring(strTransferring), m_nTotal(nTotal) {}

void CRunProgress::AddAcknowledged(uint64_t nFrameBytes) {
    Acknowledge(nFrameBytes);
    ShowPercent();
}

void CRunProgress::ShowPercent() {
    const uint64_t nPercent = m_nSent * 100 / m_nTotal;
    if (nPercent == m_nLastPercent) {
        return;
    }
    m_nLastPercent = nPercent;
    m_host.SetDlgItemText(IDC_PROGRESS, FormatProgressText(m_strTransferring, nPercent));
    m_host.UpdateWindow();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <vector>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "common/ControlIds.h"
#include "update/OrniiiExchange.h"
#include "update/OrniiiFile.h"
#include "update/RunProgress.h"

// One record in flight, never sent twice. A file that changed since it was counted (a short last
// record, or more records than counted) is not sent on: the device would be left with firmware
// nobody checked. One changed in place is told at its end, as no record can be checked before it
// is sent. A failed read ends the loop as the end of the file does, and the final count tells.
std::optional<ERunEnd> CKelvoranUpdateToolDlg::SendOrniiiRecords(CFrameSource& source,
                                                                 const SFileCount& count) {
    CRunProgress progress(m_host, m_ui.Transferring, count.nTotal);
    std::vector<uint8_t> record;
    for (;;) {
        const ENextFrame next = source.Next(record);
        if (next == ENextFrame::End || next == ENextFrame::ReadError) {
            break;
        }
        if (next == ENextFrame::FormatError || progress.WouldPassTotal(kOrniiiRecordBytes)) {
            return ERunEnd::TransferBytesNumberError;
        }
        if (const std::optional<ERunEnd> failure = SendRecord(m_port, record.data())) {
            return failure;
        }
        progress.AddAcknowledged(kOrniiiRecordBytes);
        m_host.PumpMessage();
    }
    if (progress.Sent() != count.nTotal || source.Sha256() != source.CountedSha256()) {
        return ERunEnd::TransferBytesNumberError;
    }
    return std::nullopt;
}

std::optional<ERunEnd> CKelvoranUpdateToolDlg::UpdateOrniiiDevice(CFrameSource& source,
                                                                  const SFileCount& count) {
    if (!RestartIntoRepairMode()) {
        return ERunEnd::RestartIntoRepairModeFail;
    }
    if (const std::optional<ERunEnd> failure = StartAndErase(m_port)) {
        return failure;
    }
    return SendOrniiiRecords(source, count);
}

// The device runs its new firmware on a new port: the link is built anew from nothing, and the
// poll comes back sooner than usual to find it.
ERunEnd CKelvoranUpdateToolDlg::EndOrniiiRunWithSuccess(unsigned nPollPeriodMs) {
    m_host.SetDlgItemText(IDC_PROGRESS, std::string());
    m_host.UpdateWindow();
    m_port.Close();
    m_bRefreshVersion = 1;
    SetLinkState(LINK_NONE, ELampRepaint::Always);
    m_host.SetTimer(POLL_TIMER_ID, nPollPeriodMs);
    return ERunEnd::Updated;
}

ERunEnd CKelvoranUpdateToolDlg::RunOrniiiUpdate() {
    if (const std::optional<ERunEnd> linkEnd = CheckLinkForRun()) {
        return TellRunEnd(*linkEnd);
    }
    const SDeviceFamily& family = *FindDeviceFamily(DEVICE_ORNIII);
    const std::string strPath = m_host.GetOpenFileName(std::string(family.strFileFilter));
    if (strPath.empty()) {
        return ERunEnd::NoFileChosen;
    }
    COrniiiRecordSource source;
    const SFileCount count = source.Count(strPath);
    m_lastRunFileSha256 = source.CountedSha256();
    if (const std::optional<ERunEnd> fileEnd = CountEnd(family, count.result)) {
        return TellRunEnd(*fileEnd);
    }

    m_host.KillTimer(POLL_TIMER_ID);
    m_port.Purge();
    if (const std::optional<ERunEnd> failure = UpdateOrniiiDevice(source, count)) {
        return EndRunWithFailure(*failure, family.nPollPeriodAfterRunMs);
    }
    return EndOrniiiRunWithSuccess(family.nPollPeriodAfterRunMs);
}

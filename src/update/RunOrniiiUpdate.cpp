// SPDX-License-Identifier: GPL-3.0-or-later
#include <optional>
#include <vector>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"
#include "update/OrniiiFile.h"
#include "update/OrniiiProtocol.h"
#include "update/RunFrame.h"

namespace {

using Failure = std::optional<QStringView>;

// The start byte, then the erase byte, whose reply comes once the flash is erased. A failed send
// of the erase byte keeps the start byte's text on purpose: it is the message users know.
Failure StartAndErase(CSerialPort& port) {
    if (!port.SendByte(orniii::kStartByte) ||
        !port.ReadByteEquals(orniii::kStartAckByte, orniii::kStartReplyTimeoutMs)) {
        return msg::kTx39Timeover;
    }
    if (!port.SendByte(orniii::kEraseByte)) {
        return msg::kTx39Timeover;
    }
    if (!port.ReadByteEquals(orniii::kEraseDoneByte, orniii::kEraseReplyTimeoutMs)) {
        return msg::kEraseFlashTimeout;
    }
    return std::nullopt;
}

Failure SendRecord(CSerialPort& port, const uint8_t* pRecord) {
    port.Purge();
    if (!port.Write(pRecord, kOrniiiRecordBytes)) {
        return msg::kDataTransferError;
    }
    const std::optional<uint8_t> reply = port.ReadByte(orniii::kRecordReplyTimeoutMs);
    if (!reply) {
        return msg::kNoReturnMessage;
    }
    if (*reply != orniii::kRecordAckByte) {
        return msg::kDataFrameError;
    }
    return std::nullopt;
}

// One record in flight, never sent twice. A file that changed since its length was taken (a
// short last record, or more records than counted) is not sent on: the device would be left with
// firmware nobody checked. A failed read ends the loop as the end of the file does, and the final
// count tells.
Failure SendRecords(CKelvoranUpdateToolDlg& dlg, CFrameSource& source, uint64_t nTotal) {
    CRunProgress progress(dlg.m_host, dlg.m_ui.Transferring, nTotal);
    std::vector<uint8_t> record;
    for (;;) {
        const ENextFrame next = source.Next(record);
        if (next == ENextFrame::End || next == ENextFrame::ReadError) {
            break;
        }
        if (next == ENextFrame::FormatError || progress.WouldPassTotal(kOrniiiRecordBytes)) {
            return msg::kTransferBytesNumberError;
        }
        if (const Failure failure = SendRecord(dlg.m_port, record.data())) {
            return failure;
        }
        progress.AddAcknowledged(kOrniiiRecordBytes);
        dlg.m_host.PumpMessage();
    }
    if (progress.Sent() != nTotal) {
        return msg::kTransferBytesNumberError;
    }
    return std::nullopt;
}

Failure UpdateDevice(CKelvoranUpdateToolDlg& dlg, CFrameSource& source, uint64_t nTotal) {
    if (!dlg.RestartIntoRepairMode()) {
        return msg::kRestartIntoRepairModeFail;
    }
    if (const Failure failure = StartAndErase(dlg.m_port)) {
        return failure;
    }
    return SendRecords(dlg, source, nTotal);
}

// The device runs its new firmware on a new port: the link is built anew from nothing, and the
// poll comes back sooner than usual to find it.
void EndOrniiiRunWithSuccess(CKelvoranUpdateToolDlg& dlg) {
    dlg.m_host.SetDlgItemText(IDC_PROGRESS, QString());
    dlg.m_host.UpdateWindow();
    dlg.m_port.Close();
    dlg.m_nLinkState = 0;
    dlg.m_bRefreshVersion = 1;
    dlg.m_host.InvalidateRect(dlg.m_rcLamps);
    dlg.m_host.SetTimer(POLL_TIMER_ID, kPollPeriodAfterOrniiiRunMs);
}

}  // namespace

void CKelvoranUpdateToolDlg::RunOrniiiUpdate() {
    if (!CheckLinkForRun(*this)) {
        return;
    }
    const QString strPath = m_host.GetOpenFileName(msg::kUpdFilter.toString());
    if (strPath.isEmpty()) {
        return;
    }
    COrniiiRecordSource source;
    const SFileCount count = source.Count(strPath);
    if (const std::optional<QStringView> fileError = OrniiiCountFailureText(count.result)) {
        m_host.MessageBox(fileError->toString(), EMessageBoxKind::ErrorIcon);
        return;
    }

    m_host.KillTimer(POLL_TIMER_ID);
    m_port.Purge();
    if (const Failure failure = UpdateDevice(*this, source, count.nTotal)) {
        EndRunWithFailure(*this, *failure, kPollPeriodAfterOrniiiRunMs);
        return;
    }
    EndOrniiiRunWithSuccess(*this);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>
#include <optional>
#include <vector>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "app/RunProgress.h"
#include "common/ControlIds.h"
#include "update/OrniiiFile.h"
#include "update/OrniiiWire.h"

// One record in flight, never sent twice. A record's percentage is shown once the next record is
// on the line, so that the device's turnaround does not wait for the window; a failed read ends
// the loop as the end of the file does, and the final count tells.
std::optional<ERunEnd> CKelvoranUpdateToolDlg::SendEachRecord(CFrameSource& source,
                                                              CRunProgress& progress) {
    std::vector<uint8_t> record;
    for (;;) {
        const ENextFrame next = source.Next(record);
        if (next == ENextFrame::End || next == ENextFrame::ReadError) {
            return std::nullopt;
        }
        if (next == ENextFrame::FormatError || progress.WouldPassTotal(kOrniiiRecordBytes)) {
            return ERunEnd::TransferBytesNumberError;
        }
        if (!WriteRecord(m_port, record.data())) {
            return ERunEnd::DataTransferError;
        }
        progress.ShowPercent();
        if (const std::optional<ERunEnd> failure = ReadRecordAnswer(m_port)) {
            return failure;
        }
        progress.Acknowledge(kOrniiiRecordBytes);
        m_host.PumpMessage();
    }
}

// A file that changed since it was counted (a short last record, or more records than counted)
// is not sent on: the device would be left with firmware nobody checked. One changed in place is
// told at its end, as no record can be checked before it is sent. However the loop ends, the
// percentage of the records acknowledged is shown.
std::optional<ERunEnd> CKelvoranUpdateToolDlg::SendOrniiiRecords(CFrameSource& source,
                                                                 const SFileCount& count) {
    CRunProgress progress(m_host, m_ui.Transferring, count.nTotal);
    const std::optional<ERunEnd> failure = SendEachRecord(source, progress);
    progress.ShowPercent();
    if (failure) {
        return failure;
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

ERunEnd CKelvoranUpdateToolDlg::RunOrniiiUpdate(const SDeviceFamily& family) {
    if (const std::optional<ERunEnd> linkEnd = CheckLinkForRun()) {
        return TellRunEnd(*linkEnd);
    }
    const std::string strPath = m_host.GetOpenFileName(std::string(family.strFileFilter));
    if (strPath.empty()) {
        return ERunEnd::NoFileChosen;
    }
    const std::unique_ptr<CFrameSource> source = family.makeFrameSource();
    const SFileCount count = source->Count(strPath);
    m_lastRunFileSha256 = source->CountedSha256();
    if (const std::optional<ERunEnd> fileEnd = CountEnd(family.fileEnds, count.result)) {
        return TellRunEnd(*fileEnd);
    }

    m_host.KillTimer(POLL_TIMER_ID);
    m_port.Purge();
    const std::optional<ERunEnd> failure = UpdateOrniiiDevice(*source, count);
    return EndRun(failure.value_or(ERunEnd::Updated), family);
}

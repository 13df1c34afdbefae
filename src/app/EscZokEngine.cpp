// SPDX-License-Identifier: GPL-3.0-or-later
#include <memory>

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "app/RunProgress.h"
#include "common/ControlIds.h"
#include "ui/StatusText.h"
#include "update/EscZokWire.h"

namespace {

// Only a file that changed after it was counted gets to its end with other numbers or other bytes.
ERunEnd EndAfterFrames(std::optional<ERunEnd> failure, const CRunProgress& progress,
                       bool bFileAsCounted) {
    if (failure) {
        return *failure;
    }
    if (progress.Sent() != progress.Total() || !bFileAsCounted) {
        return ERunEnd::TransferBytesNumberError;
    }
    return ERunEnd::Updated;
}

}  // namespace

bool CKelvoranUpdateToolDlg::TakeOverPort() {
    m_host.SetDlgItemText(IDC_PROGRESS, " ");
    m_host.KillTimer(POLL_TIMER_ID);
    return m_port.Purge();
}

void CKelvoranUpdateToolDlg::ShowTransferring() {
    ShowLinkState(LINK_DEVICE, {m_ui.Transferring, false});
}

// Every frame of the file, each followed by the progress step and one pumped message, up to the
// end of the file or the first failure. A frame beyond the counted total is not sent.
std::optional<ERunEnd> CKelvoranUpdateToolDlg::SendAllFrames(CFrameSource& source,
                                                             CRunProgress& progress) {
    std::vector<uint8_t> frame;
    for (;;) {
        switch (source.Next(frame)) {
            case ENextFrame::End:
                return std::nullopt;
            case ENextFrame::ReadError:
                return ERunEnd::ReadFileFailed;
            case ENextFrame::FormatError:
                return ERunEnd::FrameFormatError;
            case ENextFrame::Frame:
                break;
        }
        if (progress.WouldPassTotal(frame.size())) {
            return ERunEnd::TransferBytesNumberError;
        }
        switch (ExchangeFrame(m_port, frame)) {
            case EFrameResult::TransferFailed:
                return ERunEnd::DataTransferError;
            case EFrameResult::NotAcknowledged:
                return ERunEnd::RepeatOverFourTimes;
            case EFrameResult::Acknowledged:
                break;
        }
        progress.AddAcknowledged(frame.size());
        m_host.PumpMessage();
    }
}

ERunEnd CKelvoranUpdateToolDlg::RunEscZokUpdate(const SDeviceFamily& family) {
    if (const std::optional<ERunEnd> linkEnd = CheckLinkForRun()) {
        return TellRunEnd(*linkEnd);
    }
    const std::string strPath = m_host.GetOpenFileName(std::string(family.strFileFilter));
    const std::unique_ptr<CFrameSource> source = family.makeFrameSource();
    const SFileCount count = source->Count(strPath);
    m_lastRunFileSha256 = source->CountedSha256();
    // Ends that come before the port is taken over leave everything as it was.
    if (const std::optional<ERunEnd> countEnd = CountEnd(family.fileEnds, count.result)) {
        return TellRunEnd(*countEnd);
    }
    if (!TakeOverPort()) {
        return EndRun(ERunEnd::PurgeFailed, family);
    }
    if (const std::optional<ERunEnd> handshakeEnd = RunEntryHandshake(m_port)) {
        return EndRun(*handshakeEnd, family);
    }
    if (!source->Open(strPath)) {
        return EndRun(ERunEnd::ReadFileFailed, family);
    }
    ShowTransferring();
    CRunProgress progress(m_host, m_ui.Transferring, count.nTotal);
    const std::optional<ERunEnd> failure = SendAllFrames(*source, progress);
    const bool bFileAsCounted = source->Sha256() == source->CountedSha256();
    source->Close();
    return EndRun(EndAfterFrames(failure, progress, bFileAsCounted), family);
}

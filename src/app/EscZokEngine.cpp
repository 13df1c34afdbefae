// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "common/ControlIds.h"
#include "update/EntryHandshake.h"
#include "update/FrameExchange.h"
#include "update/KycFile.h"
#include "update/RunProgress.h"
#include "update/ZokFile.h"

namespace {

// The ESC device completes its update after the last acknowledgement; it is left alone meanwhile.
constexpr uint32_t kEscFinalWaitMs = 1000;

// Holds the window on purpose: the device finishes on its own before it is polled again. The
// host sleeps meanwhile instead of spinning.
void WaitOnHostClock(CDialogHost& host, uint32_t nWaitMs) {
    const uint32_t nStart = host.GetTickCount();
    for (uint32_t nElapsed = 0; nElapsed < nWaitMs; nElapsed = host.GetTickCount() - nStart) {
        host.Sleep(nWaitMs - nElapsed);
    }
}

}  // namespace

// What sets the ESC and Zo-Ke engines apart; their runs are otherwise one and the same.
struct SEscZokEngine {
    const SDeviceFamily* pFamily;
    CFrameSource& source;
    uint32_t nFinalWaitMs;
};

ERunEnd CKelvoranUpdateToolDlg::RunEscUpdate() {
    CKycFrameSource source;
    return RunEscZokUpdate({FindDeviceFamily(DEVICE_ESC), source, kEscFinalWaitMs});
}

ERunEnd CKelvoranUpdateToolDlg::RunZokUpdate() {
    CZokFrameSource source;
    return RunEscZokUpdate({FindDeviceFamily(DEVICE_ZOKE), source, 0});
}

// An end after the poll was stopped in which the port stays open for the poll to use.
ERunEnd CKelvoranUpdateToolDlg::EndRunKeepingPort(ERunEnd end) {
    TellRunEnd(end);
    m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
    return end;
}

bool CKelvoranUpdateToolDlg::TakeOverPort() {
    m_host.SetDlgItemText(IDC_PROGRESS, " ");
    m_host.KillTimer(POLL_TIMER_ID);
    return m_port.Purge();
}

void CKelvoranUpdateToolDlg::ShowTransferring() {
    m_nShownLinkState = LINK_DEVICE;
    m_host.SetDlgItemText(IDC_STATUS, m_ui.Transferring);
}

ERunEnd CKelvoranUpdateToolDlg::EndRunWithSuccess(uint32_t nFinalWaitMs) {
    m_host.SetDlgItemText(IDC_PROGRESS, std::string());
    m_host.UpdateWindow();
    WaitOnHostClock(m_host, nFinalWaitMs);
    m_bRefreshVersion = 1;
    SetLinkState(LINK_UPDATED, ELampRepaint::Always);
    m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
    return ERunEnd::Updated;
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

// Only a file that changed after it was counted gets to its end with other numbers or other
// bytes. A read error keeps the port for the poll; every other failure closes it.
ERunEnd CKelvoranUpdateToolDlg::EndRunAfterFrames(std::optional<ERunEnd> failure,
                                                  const CRunProgress& progress, bool bFileAsCounted,
                                                  uint32_t nFinalWaitMs) {
    if (failure == ERunEnd::ReadFileFailed) {
        return EndRunKeepingPort(*failure);
    }
    if (failure) {
        return EndRunWithFailure(*failure, kPollPeriodMs);
    }
    if (progress.Sent() != progress.Total() || !bFileAsCounted) {
        return EndRunWithFailure(ERunEnd::TransferBytesNumberError, kPollPeriodMs);
    }
    return EndRunWithSuccess(nFinalWaitMs);
}

ERunEnd CKelvoranUpdateToolDlg::RunEscZokUpdate(const SEscZokEngine& engine) {
    if (const std::optional<ERunEnd> linkEnd = CheckLinkForRun()) {
        return TellRunEnd(*linkEnd);
    }
    const std::string strPath = m_host.GetOpenFileName(std::string(engine.pFamily->strFileFilter));
    const SFileCount count = engine.source.Count(strPath);
    m_lastRunFileSha256 = engine.source.CountedSha256();
    // Ends that come before the port is taken over leave everything as it was.
    if (const std::optional<ERunEnd> countEnd = CountEnd(*engine.pFamily, count.result)) {
        return TellRunEnd(*countEnd);
    }
    if (!TakeOverPort()) {
        return EndRunKeepingPort(ERunEnd::PurgeFailed);
    }
    if (const std::optional<ERunEnd> handshakeEnd = RunEntryHandshake(m_port)) {
        return EndRunWithFailure(*handshakeEnd, kPollPeriodMs);
    }
    if (!engine.source.Open(strPath)) {
        return EndRunKeepingPort(ERunEnd::ReadFileFailed);
    }
    ShowTransferring();
    CRunProgress progress(m_host, m_ui.Transferring, count.nTotal);
    const std::optional<ERunEnd> failure = SendAllFrames(engine.source, progress);
    const bool bFileAsCounted = engine.source.Sha256() == engine.source.CountedSha256();
    engine.source.Close();
    return EndRunAfterFrames(failure, progress, bFileAsCounted, engine.nFinalWaitMs);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EscZokRun.h"

#include "app/CDialogHost.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"
#include "update/EntryHandshake.h"
#include "update/FrameExchange.h"
#include "update/RunFrame.h"

namespace {

constexpr uint8_t kLinkStateUpdated = 3;
constexpr uint8_t kLinkStateAnswering = 2;

void ShowErrorBox(CKelvoranUpdateToolDlg& dlg, QStringView strText) {
    dlg.m_host.MessageBox(strText.toString(), EMessageBoxKind::ErrorIcon);
}

// Ends that come before the port is taken over leave everything as it was.
bool ReportCount(CKelvoranUpdateToolDlg& dlg, ECountResult result) {
    switch (result) {
        case ECountResult::Ok:
            return true;
        case ECountResult::OpenFailed:
            ShowErrorBox(dlg, msg::kFailToOpenFile);
            break;
        case ECountResult::ReadFailed:
            ShowErrorBox(dlg, msg::kReadFileFailed);
            break;
        case ECountResult::Empty:
            ShowErrorBox(dlg, msg::kFileIsEmpty);
            break;
        case ECountResult::FormatError:
            ShowErrorBox(dlg, msg::kUpdateFileFormatError);
            break;
    }
    return false;
}

// An end after the poll was stopped in which the port stays open for the poll to use.
void EndRunKeepingPort(CKelvoranUpdateToolDlg& dlg, QStringView strText) {
    ShowErrorBox(dlg, strText);
    dlg.m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
}

bool TakeOverPort(CKelvoranUpdateToolDlg& dlg) {
    dlg.m_host.SetDlgItemText(IDC_PROGRESS, QStringLiteral(" "));
    dlg.m_host.KillTimer(POLL_TIMER_ID);
    if (!dlg.m_port.Purge()) {
        EndRunKeepingPort(dlg, msg::kPurgeFailed);
        return false;
    }
    return true;
}

void ShowTransferring(CKelvoranUpdateToolDlg& dlg) {
    dlg.m_nShownLinkState = kLinkStateAnswering;
    dlg.m_host.SetDlgItemText(IDC_STATUS, dlg.m_ui.Transferring);
}

// Holds the window on purpose: the device finishes on its own before it is polled again. The
// host sleeps meanwhile instead of spinning.
void WaitOnHostClock(CDialogHost& host, uint32_t nWaitMs) {
    const uint32_t nStart = host.GetTickCount();
    for (uint32_t nElapsed = 0; nElapsed < nWaitMs; nElapsed = host.GetTickCount() - nStart) {
        host.Sleep(nWaitMs - nElapsed);
    }
}

void EndRunWithSuccess(CKelvoranUpdateToolDlg& dlg, uint32_t nFinalWaitMs) {
    dlg.m_host.SetDlgItemText(IDC_PROGRESS, QString());
    dlg.m_host.UpdateWindow();
    WaitOnHostClock(dlg.m_host, nFinalWaitMs);
    dlg.m_bRefreshVersion = 1;
    dlg.m_nLinkState = kLinkStateUpdated;
    dlg.m_host.InvalidateRect(dlg.m_rcLamps);
    dlg.m_host.SetTimer(POLL_TIMER_ID, kPollPeriodMs);
}

enum class ESendEnd { AllSent, ReadFailed, BadFrame, PastTotal, TransferFailed, NotAcknowledged };

// Every frame of the file, each followed by the progress step and one pumped message, up to the
// end of the file or the first failure. A frame beyond the counted total is not sent.
ESendEnd SendAllFrames(CKelvoranUpdateToolDlg& dlg, CFrameSource& source, CRunProgress& progress) {
    std::vector<uint8_t> frame;
    for (;;) {
        switch (source.Next(frame)) {
            case ENextFrame::End:
                return ESendEnd::AllSent;
            case ENextFrame::ReadError:
                return ESendEnd::ReadFailed;
            case ENextFrame::FormatError:
                return ESendEnd::BadFrame;
            case ENextFrame::Frame:
                break;
        }
        if (progress.WouldPassTotal(frame.size())) {
            return ESendEnd::PastTotal;
        }
        switch (ExchangeFrame(dlg.m_port, frame)) {
            case EFrameResult::TransferFailed:
                return ESendEnd::TransferFailed;
            case EFrameResult::NotAcknowledged:
                return ESendEnd::NotAcknowledged;
            case EFrameResult::Acknowledged:
                break;
        }
        progress.AddAcknowledged(frame.size());
        dlg.m_host.PumpMessage();
    }
}

// Only a file that changed after it was counted gets to its end with other numbers.
void EndRunAfterFrames(CKelvoranUpdateToolDlg& dlg, ESendEnd end, const CRunProgress& progress,
                       uint32_t nFinalWaitMs) {
    switch (end) {
        case ESendEnd::ReadFailed:
            EndRunKeepingPort(dlg, msg::kReadFileFailed);
            return;
        case ESendEnd::BadFrame:
            EndRunWithFailure(dlg, msg::kUpdateFileFormatError, kPollPeriodMs);
            return;
        case ESendEnd::PastTotal:
            EndRunWithFailure(dlg, msg::kTransferBytesNumberError, kPollPeriodMs);
            return;
        case ESendEnd::TransferFailed:
            EndRunWithFailure(dlg, msg::kDataTransferError, kPollPeriodMs);
            return;
        case ESendEnd::NotAcknowledged:
            EndRunWithFailure(dlg, msg::kRepeatOverFourTimes, kPollPeriodMs);
            return;
        case ESendEnd::AllSent:
            break;
    }
    if (progress.Sent() != progress.Total()) {
        EndRunWithFailure(dlg, msg::kTransferBytesNumberError, kPollPeriodMs);
        return;
    }
    EndRunWithSuccess(dlg, nFinalWaitMs);
}

}  // namespace

void RunEscZokUpdate(CKelvoranUpdateToolDlg& dlg, const SEscZokEngine& engine) {
    if (!CheckLinkForRun(dlg)) {
        return;
    }
    const QString strPath = dlg.m_host.GetOpenFileName(engine.strFilter.toString());
    const SFileCount count = engine.source.Count(strPath);
    if (!ReportCount(dlg, count.result) || !TakeOverPort(dlg)) {
        return;
    }
    if (const auto failure = RunEntryHandshake(dlg.m_port)) {
        EndRunWithFailure(dlg, *failure, kPollPeriodMs);
        return;
    }
    if (!engine.source.Open(strPath)) {
        EndRunKeepingPort(dlg, msg::kReadFileFailed);
        return;
    }
    ShowTransferring(dlg);
    CRunProgress progress(dlg.m_host, dlg.m_ui.Transferring, count.nTotal);
    const ESendEnd end = SendAllFrames(dlg, engine.source, progress);
    engine.source.Close();
    EndRunAfterFrames(dlg, end, progress, engine.nFinalWaitMs);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleHost.h"

#include <chrono>

#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/CRunReport.h"
#include "common/ControlIds.h"
#include "platform/Clock.h"
#include "platform/FileIdentity.h"
#include "platform/StopRequest.h"

CConsoleHost::CConsoleHost(CRunReport& report, bool bQuiet) : m_report(report), m_bQuiet(bQuiet) {}

// Whole milliseconds of the steady clock, never ahead of the time that has passed: a tick waited
// for comes no earlier than its period. Counted from the clock's own epoch, not from a start of
// this host's, so that every reader of that clock cuts the same milliseconds.
int64_t CConsoleHost::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void CConsoleHost::Deliver(const std::function<void()>& handler) {
    handler();
    PaintIfInvalid();
}

bool CConsoleHost::RunUntil(const std::function<bool()>& bDone, int64_t nDeadlineMs) {
    PaintIfInvalid();
    while (!bDone()) {
        if (IsStopRequested()) {
            return false;
        }
        const auto* pNext = NextTimer();
        if (pNext == nullptr || pNext->second.nDueMs > nDeadlineMs) {
            return false;
        }
        const int64_t nWaitMs = pNext->second.nDueMs - NowMs();
        if (nWaitMs > 0 && WaitForStopRequest(uint32_t(nWaitMs))) {
            return false;
        }
        DeliverTick(pNext->first);
        PaintIfInvalid();
    }
    return true;
}

bool CConsoleHost::TickAtOnce(unsigned nIdEvent) {
    const auto it = m_timers.find(nIdEvent);
    if (it == m_timers.end()) {
        return false;
    }
    it->second.nDueMs = NowMs();
    DeliverTick(nIdEvent);
    PaintIfInvalid();
    return true;
}

unsigned CConsoleHost::TimerPeriod(unsigned nIdEvent) const {
    const auto it = m_timers.find(nIdEvent);
    return it == m_timers.end() ? 0 : it->second.nPeriodMs;
}

std::string CConsoleHost::GetDlgItemText(int nId) const {
    const auto it = m_texts.find(nId);
    return it == m_texts.end() ? std::string() : it->second;
}

// The one event this pump hands out is a click on the family's button, as a user in the window
// may give: the port closes at once, and the run ends at its next frame without sending it.
void CConsoleHost::StopRunForInterrupt() {
    m_bInterrupted = true;
    if (m_pDlg != nullptr) {
        m_pDlg->SelectDeviceKind(m_pDlg->DeviceKind());
    }
}

bool CConsoleHost::PrintsWindowTexts() const {
    return !m_bQuiet && !m_bInterrupted;
}

void CConsoleHost::PaintIfInvalid() {
    if (m_bPaintPending && m_pDlg != nullptr) {
        m_bPaintPending = false;
        m_pDlg->OnPaint();
    }
}

const std::pair<const unsigned, CConsoleHost::STimer>* CConsoleHost::NextTimer() const {
    const std::pair<const unsigned, STimer>* pNext = nullptr;
    for (const auto& timer : m_timers) {
        if (pNext == nullptr || timer.second.nDueMs < pNext->second.nDueMs) {
            pNext = &timer;
        }
    }
    return pNext;
}

// The next tick is due one period after this one was; a handler that blocked past it gets that
// one tick at once, and the ticks it missed are dropped.
void CConsoleHost::DeliverTick(unsigned nIdEvent) {
    STimer& timer = m_timers.at(nIdEvent);
    timer.nDueMs += timer.nPeriodMs;
    ++m_nTicksDelivered;
    if (m_pDlg != nullptr) {
        m_pDlg->OnTimer(nIdEvent);
    }
    const auto it = m_timers.find(nIdEvent);
    if (it != m_timers.end() && it->second.nDueMs < NowMs()) {
        it->second.nDueMs = NowMs();
    }
}

void CConsoleHost::SetWindowText(const std::string&) {}

void CConsoleHost::SetDlgItemText(int nId, const std::string& strText) {
    const std::string strOld = GetDlgItemText(nId);
    m_texts[nId] = strText;
    if (strText == strOld) {
        return;
    }
    switch (nId) {
        case IDC_STATUS:
            if (PrintsWindowTexts()) {
                m_report.Status(strText);
            }
            break;
        case IDC_FIRMWARE_VERSION:
            if (PrintsWindowTexts() && !strText.empty()) {
                m_report.Version(strText);
            }
            break;
        case IDC_PROGRESS:
            if (PrintsWindowTexts()) {
                m_report.Progress(strText);
            }
            break;
        default:
            break;
    }
}

void CConsoleHost::EnableWindow(int, bool) {}

// The console draws nothing: the controller only hands the lamps' area back to InvalidateRect,
// which marks the whole console for a paint.
SRect CConsoleHost::GetControlRect(int) const {
    return {};
}

void CConsoleHost::InvalidateRect(const SRect&) {
    m_bPaintPending = true;
}

// Setting a timer starts its period afresh, as a window timer does.
void CConsoleHost::SetTimer(unsigned nIdEvent, unsigned nElapseMs) {
    m_timers[nIdEvent] = STimer{nElapseMs, NowMs() + nElapseMs};
}

void CConsoleHost::KillTimer(unsigned nIdEvent) {
    m_timers.erase(nIdEvent);
}

void CConsoleHost::SetIcon(int, bool) {}

bool CConsoleHost::AppendSystemMenuItem(unsigned, const std::string&) {
    return false;
}

void CConsoleHost::DefaultSysCommand(unsigned) {}

void CConsoleHost::ShowAboutBox() {}

// After an interruption the run's end is the interruption's doing; the CLI says so instead.
void CConsoleHost::MessageBox(const std::string& strText, EMessageBoxKind) {
    ++m_nMessageBoxes;
    if (!m_bInterrupted) {
        m_report.Message(strText);
    }
}

std::string CConsoleHost::GetOpenFileName(const std::string&) {
    if (m_strFileAnswer.empty()) {
        return {};
    }
    return CleanAbsoluteName(m_strFileAnswer);
}

void CConsoleHost::UpdateWindow() {
    PaintIfInvalid();
}

// A paint comes before a timer tick, as in a window's message queue; an interruption before both.
void CConsoleHost::PumpMessage() {
    if (IsStopRequested() && !m_bInterrupted) {
        StopRunForInterrupt();
        return;
    }
    if (m_bPaintPending) {
        PaintIfInvalid();
        return;
    }
    const auto* pNext = NextTimer();
    if (pNext != nullptr && pNext->second.nDueMs <= NowMs()) {
        DeliverTick(pNext->first);
    }
}

// A console has nothing to repaint.
void CConsoleHost::Sleep(uint32_t nMs) {
    SleepMs(nMs);
}

uint32_t CConsoleHost::GetTickCount() const {
    return static_cast<uint32_t>(NowMs());
}

void CConsoleHost::DrawFilledRect(const SRect&, SRgb) {}

void CConsoleHost::DrawSunkenEdge(const SRect&) {}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CConsoleHost.h"

#include "cli/CoreText.h"

#include <QFileInfo>
#include <chrono>
#include <thread>

#include "app/CKelvoranUpdateToolDlg.h"
#include "cli/CRunReport.h"
#include "cli/InterruptRequest.h"
#include "common/ControlIds.h"

CConsoleHost::CConsoleHost(CRunReport& report, bool bQuiet) : m_report(report), m_bQuiet(bQuiet) {
    m_clock.start();
}

void CConsoleHost::Deliver(const std::function<void()>& handler) {
    handler();
    PaintIfInvalid();
}

bool CConsoleHost::RunUntil(const std::function<bool()>& bDone, int64_t nDeadlineMs) {
    PaintIfInvalid();
    while (!bDone()) {
        if (IsInterruptRequested()) {
            return false;
        }
        const auto* pNext = NextTimer();
        if (pNext == nullptr || pNext->second.nDueMs > nDeadlineMs) {
            return false;
        }
        const int64_t nWaitMs = pNext->second.nDueMs - NowMs();
        if (nWaitMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(nWaitMs));
        }
        DeliverTick(pNext->first);
        PaintIfInvalid();
    }
    return true;
}

unsigned CConsoleHost::TimerPeriod(unsigned nIdEvent) const {
    const auto it = m_timers.find(nIdEvent);
    return it == m_timers.end() ? 0 : it->second.nPeriodMs;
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

void CConsoleHost::SetDlgItemText(int nId, const std::string& strCoreText) {
    const QString strText = FromCore(strCoreText);
    const QString strOld = m_texts.value(nId);
    m_texts.insert(nId, strText);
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
            if (PrintsWindowTexts() && !strText.isEmpty()) {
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

std::string CConsoleHost::GetDlgItemText(int nId) const {
    return ToCore(m_texts.value(nId));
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
        m_report.Message(FromCore(strText));
    }
}

std::string CConsoleHost::GetOpenFileName(const std::string&) {
    return m_strFileAnswer.isEmpty() ? std::string()
                                     : ToCore(QFileInfo(m_strFileAnswer).absoluteFilePath());
}

void CConsoleHost::UpdateWindow() {
    PaintIfInvalid();
}

// A paint comes before a timer tick, as in a window's message queue; an interruption before both.
void CConsoleHost::PumpMessage() {
    if (IsInterruptRequested() && !m_bInterrupted) {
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
    const int64_t nEndMs = NowMs() + nMs;
    for (int64_t nLeftMs = nMs; nLeftMs > 0; nLeftMs = nEndMs - NowMs()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(nLeftMs));
    }
}

uint32_t CConsoleHost::GetTickCount() const {
    return static_cast<uint32_t>(NowMs());
}

void CConsoleHost::DrawFilledRect(const SRect&, SRgb) {}

void CConsoleHost::DrawSunkenEdge(const SRect&) {}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CRecordingHost.h"

#include <chrono>
#include <thread>

#include "common/ControlIds.h"

namespace {

// Control rectangles as the window lays them out at the usual font (client pixels).
SRect FixedControlRect(int nId) {
    switch (nId) {
        case IDC_USB_LAMP:
            return {33, 104, 51, 122};
        case IDC_DEVICE_LAMP:
            return {33, 133, 51, 151};
        default:
            return {0, 0, 10, 10};
    }
}

}  // namespace

CRecordingHost::CRecordingHost() {
    m_clock.start();
}

void CRecordingHost::SetWindowText(const QString& strText) {
    strWindowText = strText;
}

void CRecordingHost::SetDlgItemText(int nId, const QString& strText) {
    controlTexts[nId] = strText;
    textHistory[nId].append(strText);
}

QString CRecordingHost::GetDlgItemText(int nId) const {
    return controlTexts.value(nId);
}

void CRecordingHost::EnableWindow(int nId, bool bEnable) {
    if (bEnable) {
        disabled.erase(nId);
    } else {
        disabled.insert(nId);
    }
}

SRect CRecordingHost::GetControlRect(int nId) const {
    return FixedControlRect(nId);
}

void CRecordingHost::InvalidateRect(const SRect& rect) {
    invalidated.push_back(rect);
}

void CRecordingHost::SetTimer(unsigned nIdEvent, unsigned nElapseMs) {
    timers[nIdEvent] = nElapseMs;
    timerLog.push_back(QStringLiteral("set %1 %2").arg(nIdEvent).arg(nElapseMs));
}

void CRecordingHost::KillTimer(unsigned nIdEvent) {
    timers.remove(nIdEvent);
    timerLog.push_back(QStringLiteral("kill %1").arg(nIdEvent));
}

void CRecordingHost::SetIcon(int nIconId, bool bBigIcon) {
    icons.emplace_back(nIconId, bBigIcon);
}

bool CRecordingHost::AppendSystemMenuItem(unsigned nId, const QString& strText) {
    systemMenuItems.emplace_back(nId, strText);
    return true;
}

void CRecordingHost::DefaultSysCommand(unsigned nId) {
    defaultSysCommands.push_back(nId);
}

void CRecordingHost::ShowAboutBox() {
    ++nAboutBoxes;
}

void CRecordingHost::MessageBox(const QString& strText, EMessageBoxKind kind) {
    messageBoxes.push_back({strText, kind});
}

QString CRecordingHost::GetOpenFileName(const QString& strMfcFilter) {
    fileFilters.push_back(strMfcFilter);
    if (fileAnswers.empty()) {
        return QString();
    }
    QString strAnswer = fileAnswers.front();
    fileAnswers.pop_front();
    return strAnswer;
}

void CRecordingHost::UpdateWindow() {
    ++nUpdateWindows;
}

void CRecordingHost::PumpMessage() {
    ++nPumps;
    const auto action = pumpActions.find(nPumps);
    if (action != pumpActions.end()) {
        action->second();
    }
}

void CRecordingHost::Sleep(uint32_t nMs) {
    sleeps.push_back(nMs);
    const uint32_t nStart = GetTickCount();
    while (GetTickCount() - nStart < nMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

uint32_t CRecordingHost::GetTickCount() const {
    return static_cast<uint32_t>(m_clock.elapsed()) * nClockRate + m_nTickShift;
}

void CRecordingHost::SetTickNow(uint32_t nTick) {
    m_nTickShift += nTick - GetTickCount();
}

void CRecordingHost::DrawFilledRect(const SRect& rect, SRgb colour) {
    filledRects.push_back({rect, colour});
}

void CRecordingHost::DrawSunkenEdge(const SRect& rect) {
    sunkenEdges.push_back(rect);
}

void CRecordingHost::ClearLog() {
    textHistory.clear();
    invalidated.clear();
    timerLog.clear();
    messageBoxes.clear();
    fileFilters.clear();
    filledRects.clear();
    sunkenEdges.clear();
    nUpdateWindows = 0;
    nPumps = 0;
    sleeps.clear();
}

std::optional<unsigned> CRecordingHost::TimerPeriod(unsigned nIdEvent) const {
    const auto it = timers.find(nIdEvent);
    if (it == timers.end()) {
        return std::nullopt;
    }
    return *it;
}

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

CRecordingHost::CRecordingHost() = default;

void CRecordingHost::SetWindowText(const std::string& strText) {
    strWindowText = strText;
}

void CRecordingHost::SetDlgItemText(int nId, const std::string& strText) {
    controlTexts[nId] = strText;
    textHistory[nId].push_back(strText);
    if (const auto action = textActions.find(nId); action != textActions.end()) {
        action->second(strText);
    }
}

std::string CRecordingHost::GetDlgItemText(int nId) const {
    const auto found = controlTexts.find(nId);
    return found != controlTexts.end() ? found->second : std::string();
}

std::vector<std::string> CRecordingHost::History(int nId) const {
    const auto found = textHistory.find(nId);
    return found != textHistory.end() ? found->second : std::vector<std::string>();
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
    timerLog.push_back("set " + std::to_string(nIdEvent) + " " + std::to_string(nElapseMs));
}

void CRecordingHost::KillTimer(unsigned nIdEvent) {
    timers.erase(nIdEvent);
    timerLog.push_back("kill " + std::to_string(nIdEvent));
}

void CRecordingHost::SetIcon(int nIconId, bool bBigIcon) {
    icons.emplace_back(nIconId, bBigIcon);
}

bool CRecordingHost::AppendSystemMenuItem(unsigned nId, const std::string& strText) {
    systemMenuItems.emplace_back(nId, strText);
    return true;
}

void CRecordingHost::DefaultSysCommand(unsigned nId) {
    defaultSysCommands.push_back(nId);
}

void CRecordingHost::ShowAboutBox() {
    ++nAboutBoxes;
}

void CRecordingHost::MessageBox(const std::string& strText, EMessageBoxKind kind) {
    messageBoxes.push_back({strText, kind});
}

std::string CRecordingHost::GetOpenFileName(const std::string& strMfcFilter) {
    fileFilters.push_back(strMfcFilter);
    if (fileAnswers.empty()) {
        return std::string();
    }
    std::string strAnswer = fileAnswers.front();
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
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - m_started);
    return static_cast<uint32_t>(elapsed.count()) * nClockRate + m_nTickShift;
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
    return it->second;
}

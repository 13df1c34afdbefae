// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CDialogHost.h"

// A window that keeps every call of the controller and answers from a script.
class CRecordingHost : public CDialogHost {
public:
    struct SMessageBox {
        std::string strText;
        EMessageBoxKind kind;
    };
    struct SFilledRect {
        SRect rect;
        SRgb colour;
    };

    CRecordingHost();

    void SetWindowText(const std::string& strText) override;
    void SetDlgItemText(int nId, const std::string& strText) override;
    std::string GetDlgItemText(int nId) const override;
    void EnableWindow(int nId, bool bEnable) override;
    SRect GetControlRect(int nId) const override;
    void InvalidateRect(const SRect& rect) override;
    void SetTimer(unsigned nIdEvent, unsigned nElapseMs) override;
    void KillTimer(unsigned nIdEvent) override;
    void SetIcon(int nIconId, bool bBigIcon) override;
    bool AppendSystemMenuItem(unsigned nId, const std::string& strText) override;
    void DefaultSysCommand(unsigned nId) override;
    void ShowAboutBox() override;
    void MessageBox(const std::string& strText, EMessageBoxKind kind) override;
    std::string GetOpenFileName(const std::string& strMfcFilter) override;
    void UpdateWindow() override;
    void PumpMessage() override;
    // Waits on GetTickCount, so that a host whose clock runs fast sleeps for less.
    void Sleep(uint32_t nMs) override;
    uint32_t GetTickCount() const override;
    bool IsIconic() const override { return bIconic; }
    void DrawFilledRect(const SRect& rect, SRgb colour) override;
    void DrawSunkenEdge(const SRect& rect) override;

    // Forgets the calls recorded so far; the window's state (texts, timers) stays.
    void ClearLog();
    // The period of a running timer, or none when it is stopped.
    std::optional<unsigned> TimerPeriod(unsigned nIdEvent) const;
    bool IsEnabled(int nId) const { return !disabled.contains(nId); }
    // Makes the tick counter read nTick now, so that a case can start it anywhere in its range.
    void SetTickNow(uint32_t nTick);
    // Every text written to the control so far, in order.
    std::vector<std::string> History(int nId) const;

    // Script: answers of the file dialog in order (the empty text cancels; none left cancels too),
    // and actions to run at the n-th pump (counting from 1).
    std::deque<std::string> fileAnswers;
    std::map<int, std::function<void()>> pumpActions;
    // Actions to run when the controller writes a control's text, after the text is written.
    std::map<int, std::function<void(const std::string&)>> textActions;
    bool bIconic = false;
    // The tick counter runs this many times as fast as real time.
    uint32_t nClockRate = 1;

    // What the controller did.
    std::string strWindowText;
    std::map<int, std::string> controlTexts;
    std::map<int, std::vector<std::string>> textHistory;  // every text written to a control
    std::set<int> disabled;
    std::vector<SRect> invalidated;
    std::map<unsigned, unsigned> timers;
    std::vector<std::string> timerLog;  // "set 1 500", "kill 1"
    std::vector<SMessageBox> messageBoxes;
    std::vector<std::string> fileFilters;
    std::vector<SFilledRect> filledRects;
    std::vector<SRect> sunkenEdges;
    std::vector<std::pair<unsigned, std::string>> systemMenuItems;
    std::vector<unsigned> defaultSysCommands;
    std::vector<std::pair<int, bool>> icons;
    int nAboutBoxes = 0;
    int nUpdateWindows = 0;
    int nPumps = 0;
    std::vector<uint32_t> sleeps;  // the length of every sleep, in order

private:
    std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
    uint32_t m_nTickShift = 0;
};

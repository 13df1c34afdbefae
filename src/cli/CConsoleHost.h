// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "app/CDialogHost.h"

class CRunReport;
class CKelvoranUpdateToolDlg;

// The controller's window on a console. It has no widgets: it keeps the control texts, prints the
// status line, the firmware version and the progress as they change, prints each message box as
// one line on stderr, answers the file dialog with a path given beforehand, and delivers timer
// ticks and paints to the controller. Its event loop is its own: the timers and the paint on the
// monotonic clock, and Ctrl+C.
class CConsoleHost : public CDialogHost {
public:
    CConsoleHost(CRunReport& report, bool bQuiet);

    void SetController(CKelvoranUpdateToolDlg* pDlg) { m_pDlg = pDlg; }
    void SetFileAnswer(const std::string& strPath) { m_strFileAnswer = strPath; }

    // Runs one window event's handler, then the paint it asked for.
    void Deliver(const std::function<void()>& handler);
    // Delivers timer ticks as they fall due, and the paints they ask for, until bDone holds, no
    // tick falls due before the deadline (on the GetTickCount clock) or Ctrl+C is pressed. True
    // when bDone held.
    bool RunUntil(const std::function<bool()>& bDone, int64_t nDeadlineMs);
    // Delivers a tick of the running timer now, and the paint it asks for; the next one falls
    // due a period later. False when the timer does not run.
    bool TickAtOnce(unsigned nIdEvent);
    // Milliseconds since the host was made.
    int64_t NowMs() const;
    // How many timer ticks the controller has been given so far.
    int64_t TicksDelivered() const { return m_nTicksDelivered; }

    int MessageBoxCount() const { return m_nMessageBoxes; }
    // True once Ctrl+C stopped a run at its pump step.
    bool StoppedRunForInterrupt() const { return m_bInterrupted; }
    // The period of a running timer; 0 when it is stopped.
    unsigned TimerPeriod(unsigned nIdEvent) const;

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
    void Sleep(uint32_t nMs) override;
    uint32_t GetTickCount() const override;
    bool IsIconic() const override { return false; }
    void DrawFilledRect(const SRect& rect, SRgb colour) override;
    void DrawSunkenEdge(const SRect& rect) override;

private:
    struct STimer {
        unsigned nPeriodMs;
        int64_t nDueMs;
    };

    void StopRunForInterrupt();
    bool PrintsWindowTexts() const;
    void PaintIfInvalid();
    // The running timer that falls due first; null when none runs.
    const std::pair<const unsigned, STimer>* NextTimer() const;
    void DeliverTick(unsigned nIdEvent);

    CRunReport& m_report;
    bool m_bQuiet;
    CKelvoranUpdateToolDlg* m_pDlg = nullptr;
    std::string m_strFileAnswer;
    std::map<int, std::string> m_texts;
    std::map<unsigned, STimer> m_timers;
    bool m_bPaintPending = false;
    int m_nMessageBoxes = 0;
    int64_t m_nTicksDelivered = 0;
    bool m_bInterrupted = false;
};

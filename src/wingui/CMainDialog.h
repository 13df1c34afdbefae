// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wingui/Win32Api.h"

#include <memory>
#include <string>

#include "app/CDialogHost.h"

class CKelvoranUpdateToolDlg;

// The main window, dialog 102 of the resource script: its messages handed to the controller, and
// the window services the controller asks for carried out with Win32. The controller's rectangles
// are in the pixels of the DPI the window opened with; the window scales them to its DPI of now.
class CMainDialog final : public CDialogHost {
public:
    explicit CMainDialog(HINSTANCE hInstance);
    ~CMainDialog() override;
    CMainDialog(const CMainDialog&) = delete;
    CMainDialog& operator=(const CMainDialog&) = delete;

    // Runs the dialog modally until it ends.
    void DoModal();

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
    bool IsIconic() const override;
    void DrawFilledRect(const SRect& rect, SRgb colour) override;
    void DrawSunkenEdge(const SRect& rect) override;

private:
    static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT nMessage, WPARAM wParam);
    BOOL OnInitDialog();
    void OnCommand(int nId, int nCode);
    bool OnSysCommand(WPARAM nCommand);
    void OnPaint();
    void PaintIcon(HDC hDc);
    void OnDpiChanged(unsigned nDpi);
    void ClickUpdate();
    void EndOrHoldClose();
    void ShowLogo();
    HICON LoadIconForDpi(int nIconId, bool bBigIcon) const;
    RECT ToClientRect(const SRect& rect) const;

    HINSTANCE m_hInstance;
    HWND m_hWnd = nullptr;
    std::unique_ptr<CKelvoranUpdateToolDlg> m_pDlg;
    std::wstring m_strCaption;
    HDC m_hPaintDc = nullptr;
    HBITMAP m_hLogo = nullptr;
    int m_nIconId = 0;
    HICON m_hBigIcon = nullptr;
    HICON m_hSmallIcon = nullptr;
    unsigned m_nOpeningDpi = USER_DEFAULT_SCREEN_DPI;
    unsigned m_nDpi = USER_DEFAULT_SCREEN_DPI;
    bool m_bDefaultSysCommand = false;
    bool m_bInUpdateRun = false;
    bool m_bCloseHeld = false;
};

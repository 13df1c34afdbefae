// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "common/MessageBoxKind.h"
#include "common/SRect.h"
#include "common/SRgb.h"

// The window services the controller needs; every text is UTF-8. The controller calls nothing else
// of its window; the Qt window, the console and the tests' recording host each carry them out in
// their own way.
class CDialogHost {
public:
    virtual ~CDialogHost() = default;

    virtual void SetWindowText(const std::string& strText) = 0;
    virtual void SetDlgItemText(int nId, const std::string& strText) = 0;
    virtual std::string GetDlgItemText(int nId) const = 0;
    virtual void EnableWindow(int nId, bool bEnable) = 0;
    // The control's outer rectangle in the dialog's client coordinates.
    virtual SRect GetControlRect(int nId) const = 0;
    // Erases and repaints the area soon after the current handler returns.
    virtual void InvalidateRect(const SRect& rect) = 0;
    // Setting a timer that runs already replaces its period.
    virtual void SetTimer(unsigned nIdEvent, unsigned nElapseMs) = 0;
    virtual void KillTimer(unsigned nIdEvent) = 0;
    virtual void SetIcon(int nIconId, bool bBigIcon) = 0;
    // Adds a separator and then the item to the window's system menu; false when it has none.
    virtual bool AppendSystemMenuItem(unsigned nId, const std::string& strText) = 0;
    // The ordinary handling of a system command other than the About item.
    virtual void DefaultSysCommand(unsigned nId) = 0;
    // Runs the About box modally.
    virtual void ShowAboutBox() = 0;
    // A modal box without a caption of its own: it carries the application's name.
    virtual void MessageBox(const std::string& strText, EMessageBoxKind kind) = 0;
    // The open-file dialog with an MFC-style filter ("Name (*.x)|*.x|...||"): the full path of the
    // chosen file, or the empty text when the user cancels.
    virtual std::string GetOpenFileName(const std::string& strMfcFilter) = 0;
    // Paints whatever is invalid now, before returning.
    virtual void UpdateWindow() = 0;
    // Hands out at most one pending window event, then runs idle processing.
    virtual void PumpMessage() = 0;
    // Gives the processor away for at least nMs on the GetTickCount clock. A window meanwhile
    // repaints what needs it and hands out no other event.
    virtual void Sleep(uint32_t nMs) = 0;
    // Milliseconds since some fixed moment; wraps after 2^32.
    virtual uint32_t GetTickCount() const = 0;

    // Painting; valid only while OnPaint runs.
    virtual bool IsIconic() const = 0;
    // A rectangle with a one-pixel black outline, filled with the colour.
    virtual void DrawFilledRect(const SRect& rect, SRgb colour) = 0;
    virtual void DrawSunkenEdge(const SRect& rect) = 0;
};

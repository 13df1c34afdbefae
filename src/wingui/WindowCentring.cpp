// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/WindowCentring.h"

#include <algorithm>

namespace {

int CentredStart(int nSize, int nAreaStart, int nAreaSize, int nWorkStart, int nWorkEnd) {
    const int nStart = nAreaStart + (nAreaSize - nSize) / 2;
    return std::max(nWorkStart, std::min(nStart, nWorkEnd - nSize));
}

SRect FromRect(const RECT& rect) {
    return SRect{rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

SRect CentredWindowRect(const SRect& window, const SRect& area, const SRect& workArea) {
    const int nLeft =
        CentredStart(window.Width(), area.left, area.Width(), workArea.left, workArea.right);
    const int nTop =
        CentredStart(window.Height(), area.top, area.Height(), workArea.top, workArea.bottom);
    return SRect{nLeft, nTop, nLeft + window.Width(), nTop + window.Height()};
}

void CentreDialog(HWND hDialog) {
    const HWND hOwner = GetWindow(hDialog, GW_OWNER);
    const bool bOverOwner = hOwner != nullptr && IsWindowVisible(hOwner) && !IsIconic(hOwner);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    const HMONITOR hMonitor =
        MonitorFromWindow(bOverOwner ? hOwner : hDialog, MONITOR_DEFAULTTONEAREST);
    RECT window;
    RECT owner;
    if (!GetMonitorInfoW(hMonitor, &monitor) || !GetWindowRect(hDialog, &window) ||
        (bOverOwner && !GetWindowRect(hOwner, &owner))) {
        return;
    }
    const SRect workArea = FromRect(monitor.rcWork);
    const SRect placed =
        CentredWindowRect(FromRect(window), bOverOwner ? FromRect(owner) : workArea, workArea);
    SetWindowPos(hDialog, nullptr, placed.left, placed.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

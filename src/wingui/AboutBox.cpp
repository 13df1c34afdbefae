// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/AboutBox.h"

#include "common/ControlIds.h"
#include "wingui/WindowCentring.h"

namespace {

INT_PTR CALLBACK AboutProc(HWND hWnd, UINT nMessage, WPARAM wParam, LPARAM) {
    switch (nMessage) {
        case WM_INITDIALOG:
            CentreDialog(hWnd);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(hWnd, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

void RunAboutBox(HINSTANCE hInstance, HWND hOwner) {
    DialogBoxParamW(hInstance, MAKEINTRESOURCEW(IDD_ABOUTBOX), hOwner, AboutProc, 0);
}

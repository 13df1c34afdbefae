// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/Win32Api.h"

#include "wingui/CMainDialog.h"

// The program is its main dialog: it ends when the dialog is closed.
int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int) {
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    CMainDialog dialog(hInstance);
    dialog.DoModal();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's headers for the window. Their A/W macros named like the controller's window
// services would rename those services here; this code calls the W functions by name anyway.
#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#undef SetWindowText
#undef SetDlgItemText
#undef GetDlgItemText
#undef MessageBox
#undef GetOpenFileName

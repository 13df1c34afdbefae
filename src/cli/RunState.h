// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class CKelvoranUpdateToolDlg;

// What the command line reads of the controller's link state.
bool IsAdapterAttached(const CKelvoranUpdateToolDlg& dlg);
bool IsDeviceAnswering(const CKelvoranUpdateToolDlg& dlg);
// After an update: the device answers and the poll has read its version again.
bool HasReadVersionAgain(const CKelvoranUpdateToolDlg& dlg);

// The port the controller has open, named as its attach routine opened it; empty while none is.
std::string OpenPortName(const CKelvoranUpdateToolDlg& dlg);
// The USB location of the device listed for that port; empty where it is not known.
std::string OpenPortLocation(const CKelvoranUpdateToolDlg& dlg);

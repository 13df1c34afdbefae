// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class CKelvoranUpdateToolDlg;

// What the command line reads of the controller's link state.
bool IsAdapterAttached(const CKelvoranUpdateToolDlg& dlg);
bool IsDeviceAnswering(const CKelvoranUpdateToolDlg& dlg);
// After an update: the device answers and the poll has read its version again.
bool HasReadVersionAgain(const CKelvoranUpdateToolDlg& dlg);

// The port the controller has open, named as discovery names it; empty while none is open.
std::string OpenPortName(const CKelvoranUpdateToolDlg& dlg);
// The USB location of that port where discovery knows it; empty otherwise.
std::string OpenPortLocation(const CKelvoranUpdateToolDlg& dlg);

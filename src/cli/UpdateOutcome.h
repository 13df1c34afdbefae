// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CKelvoranUpdateToolDlg;

// Whether the press of Update that just returned updated the device, read from the state the run
// left: no message box, and the end that only a completed run reaches. An ESC or Zo-Ke run ends
// in link state 3 with m_bRefreshVersion set. An ORNIII run ends in link state 0 with
// m_bRefreshVersion set: the poll had cleared the flag when the device answered, and every other
// end of the run keeps the link state it found, which was 2.
bool IsSuccessfulUpdate(const CKelvoranUpdateToolDlg& dlg, bool bMessageShown);

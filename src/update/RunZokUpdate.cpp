// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "app/MessageTexts.h"
#include "update/EscZokRun.h"
#include "update/ZokFile.h"

void CKelvoranUpdateToolDlg::RunZokUpdate() {
    CZokFrameSource source;
    RunEscZokUpdate(*this, {msg::kUpdFilter, source, 0});
}

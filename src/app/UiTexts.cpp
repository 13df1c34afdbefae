// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CKelvoranUpdateToolDlg.h"
#include "platform/LanguageSetting.h"
#include "platform/ProgramFolder.h"
#include "ui/LoadUiTexts.h"

void CKelvoranUpdateToolDlg::LoadUiTexts() {
    m_ui = LoadUiTextsFor(ReadLanguageSetting(), ProgramFolder());
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CKelvoranUpdateToolApp.h"

#include "gui/ApplicationSetup.h"
#include "gui/CMainWindow.h"
#include "gui/QtTranslation.h"
#include "platform/LanguageSetting.h"

CKelvoranUpdateToolApp::CKelvoranUpdateToolApp(int& argc, char** argv) : QApplication(argc, argv) {
    SetUpApplication(*this);
}

bool CKelvoranUpdateToolApp::InitInstance() {
    m_pQtTranslation = InstallQtTranslation(ReadLanguageSetting(), QtTranslationsDir());
    auto pDlg = std::make_unique<CMainWindow>();
    pDlg->exec();
    pDlg.reset();
    return false;
}

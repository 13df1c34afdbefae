// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CKelvoranUpdateToolApp.h"

#include <memory>

#include "gui/CMainWindow.h"
#include "gui/ProgramImages.h"

CKelvoranUpdateToolApp::CKelvoranUpdateToolApp(int& argc, char** argv) : QApplication(argc, argv) {
    setWindowIcon(ProgramIcon());
}

bool CKelvoranUpdateToolApp::InitInstance() {
    auto pDlg = std::make_unique<CMainWindow>();
    pDlg->exec();
    pDlg.reset();
    return false;
}

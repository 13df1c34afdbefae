// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/ApplicationSetup.h"

#include <QApplication>

#include "gui/CFocusFrameStyle.h"
#include "gui/ProgramImages.h"

void SetUpApplication(QApplication& app) {
    app.setWindowIcon(ProgramIcon());
    app.setDesktopFileName(kDesktopFileName.toString());
    app.setStyle(new CFocusFrameStyle);
}

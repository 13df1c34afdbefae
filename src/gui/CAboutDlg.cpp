// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CAboutDlg.h"

#include <QPushButton>

#include "gui/DialogTemplates.h"
#include "gui/TemplateControls.h"
#include "gui/Utf8Text.h"
#include "ui/MessageTexts.h"

CAboutDlg::CAboutDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const SDialogTemplate& dialog = AboutDialogTemplate();
    setWindowTitle(FromUtf8(msg::kAboutTitle));
    const SDialogBaseUnits units = ApplyTemplateFrame(dialog, this);
    for (const SControlTemplate& control : dialog.controls) {
        QWidget* pWidget = CreateTemplateControl(control, units, this);
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
            connect(pButton, &QPushButton::clicked, this, &QDialog::accept);
        }
    }
}

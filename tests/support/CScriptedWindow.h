// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "gui/CMainWindow.h"

// The Qt window with the file dialog answered from the test and the message boxes kept.
class CScriptedWindow : public CMainWindow {
public:
    QString GetOpenFileName(const QString&) override { return strAnswer; }
    void MessageBox(const QString& strText, EMessageBoxKind) override {
        messageBoxes.push_back(strText);
    }

    QString strAnswer;
    std::vector<QString> messageBoxes;
};

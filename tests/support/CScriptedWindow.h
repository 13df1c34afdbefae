// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "gui/CMainWindow.h"

// The Qt window with the file dialog answered from the test and the message boxes kept.
class CScriptedWindow : public CMainWindow {
public:
    std::string GetOpenFileName(const std::string&) override { return strAnswer.toStdString(); }
    void MessageBox(const std::string& strText, EMessageBoxKind) override {
        messageBoxes.push_back(QString::fromStdString(strText));
    }

    QString strAnswer;
    std::vector<QString> messageBoxes;
};

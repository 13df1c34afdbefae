// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "SFaultPlan.h"
#include "SSimOptions.h"

// What the kelvoran-devsim command line asks for.
struct SDevsimConfig {
    SSimOptions options;
    SFaultPlan plan;
    // Empty: no trace file.
    QString strTraceFile;
    bool bHelp = false;
    bool bVersion = false;
};

// Reads the arguments (without the program's name); false with a message on a usage error.
bool ParseDevsimArgs(const QStringList& args, SDevsimConfig& config, QString& strError);
// Reads "AA.BB.CC.DD" as the window shows a version: three hexadecimal fields, one decimal.
bool ParseVersionText(const QString& strText, SVersionBytes& abyVersion);
QString DevsimHelpText();
// The program's name and version, GNU style.
QString DevsimVersionText();

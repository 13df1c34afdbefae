// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the window's command line asks for.
struct SWindowArguments {
    enum class EKind { Run, Help, Version, UsageError };
    EKind kind = EKind::Run;
    QString strError;  // the usage error's line, for UsageError
};

// The arguments after the program's name. Qt's own options are still among them before the
// application takes them out, so they count as errors only once it has.
SWindowArguments ParseWindowArguments(const QStringList& arguments);

// Answers --help, --version and a usage error, which need no display: before the application
// exists, with Qt's own options set aside. The exit status when the program is to end here.
std::optional<int> AnswerBeforeTheWindow(int argc, char** argv);
// Reports what is left that the program does not know once the application has taken out the Qt
// options it uses (one it does not use, such as -display on Wayland, stays and is refused here).
std::optional<int> RefuseUnknownArguments(const QStringList& arguments);

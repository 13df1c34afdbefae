// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"

#include "CliProcess.h"
#include "serial/PortName.h"

QStringList CliCommand(const QStringList& args) {
    return QStringList{kCliProgram} + args;
}

SCliResult RunCli(const QStringList& args, const QString& strListFile, const QStringList& prefix) {
    const QStringList command = prefix + CliCommand(args);
    return RunProgram(command.front(), command.mid(1), strListFile);
}

QString PortShown(const QString& strSlavePath) {
    return strSlavePath;
}

QString PortArgument(const QString& strSlavePath) {
    return QString::fromStdString(PortNameForDevice(strSlavePath.toStdString()));
}

QString PathArgument(const QString& strPath) {
    return strPath;
}

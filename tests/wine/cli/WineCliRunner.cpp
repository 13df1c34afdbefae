// SPDX-License-Identifier: GPL-3.0-or-later
// kelvoran-update-cli.exe under Wine: the Windows program given its ports by their COM names and
// its files by their Windows paths (on Wine's drive Z:, the Linux root).
#include <QFileInfo>

#include "CWineDeviceList.h"
#include "CliProcess.h"
#include "CliRunner.h"
#include "WineComPorts.h"
#include "WinePrefix.h"

QStringList CliCommand(const QStringList& args) {
    return QStringList{QStringLiteral("env"),
                       QStringLiteral("WINEPREFIX=") + WinePrefix(),
                       QStringLiteral("TMPDIR=") + WineTempDir(),
                       QStringLiteral("WINEDEBUG=-all"),
                       QStringLiteral(KELVORAN_WINE_LOADER),
                       QStringLiteral(KELVORAN_WINDOWS_CLI)} +
           args;
}

SCliResult RunCli(const QStringList& args, const QString& strListFile, const QStringList& prefix) {
    const CWineDeviceList list(strListFile);
    const QStringList command = prefix + CliCommand(args);
    return RunProgram(command.front(), command.mid(1), PathArgument(list.Path()));
}

QString PortShown(const QString& strSlavePath) {
    return ComPortFor(strSlavePath);
}

QString PortArgument(const QString& strSlavePath) {
    return ComPortFor(strSlavePath);
}

QString PathArgument(const QString& strPath) {
    return QStringLiteral("Z:") + QFileInfo(strPath).absoluteFilePath().replace(u'/', u'\\');
}

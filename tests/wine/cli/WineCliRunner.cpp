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

struct CProgramDeviceList::SState {
    explicit SState(const QString& strListFile) : list(strListFile) {}
    CWineDeviceList list;
};

CProgramDeviceList::CProgramDeviceList(const QString& strListFile)
    : m_state(std::make_unique<SState>(strListFile)) {}

CProgramDeviceList::~CProgramDeviceList() = default;

QString CProgramDeviceList::Path() const {
    return PathArgument(m_state->list.Path());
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliRunner.h"

#include "CliProcess.h"
#include "serial/PortName.h"

// Hands list, file and shown port paths to the program unchanged; just the name for --port is
// converted, through PortNameForDevice.
QStringList CliCommand(const QStringList& args) {
    return QStringList{kCliProgram} + args;
}

struct CProgramDeviceList::SState {
    QString strPath;
};

CProgramDeviceList::CProgramDeviceList(const QString& strListFile)
    : m_state(std::make_unique<SState>(SState{strListFile})) {}

// Defaulted here and not in the header, because unique_ptr can delete SState only where the struct
// is complete.
CProgramDeviceList::~CProgramDeviceList() = default;

QString CProgramDeviceList::Path() const {
    return m_state->strPath;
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

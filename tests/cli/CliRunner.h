// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

struct SCliResult;

// How the cases start kelvoran-update-cli and name its ports and files: CliRunner.cpp for the
// Linux program, tests/wine/cli/WineCliRunner.cpp for the Windows one under Wine. A case written
// with these alone runs against both.

// The command line that runs the program with these arguments.
QStringList CliCommand(const QStringList& args);

// The device list the program is given for the one the simulators write, kept in step with it
// while this object lives.
class CProgramDeviceList {
public:
    explicit CProgramDeviceList(const QString& strListFile);
    ~CProgramDeviceList();
    CProgramDeviceList(const CProgramDeviceList&) = delete;
    CProgramDeviceList& operator=(const CProgramDeviceList&) = delete;

    // What KELVORAN_DEVICE_LIST names for the program.
    QString Path() const;

    struct SState;

private:
    std::unique_ptr<SState> m_state;
};

// The program run to its end with KELVORAN_DEVICE_LIST naming the file given, as the simulators
// write it; a prefix program (such as setpriv with its arguments) runs it when given.
SCliResult RunCli(const QStringList& args, const QString& strListFile,
                  const QStringList& prefix = {});

// The port the program names for the terminal at strSlavePath ("/dev/pts/7").
QString PortShown(const QString& strSlavePath);
// What --port is given to reach the terminal at strSlavePath.
QString PortArgument(const QString& strSlavePath);
// The path of a file as the program is given it.
QString PathArgument(const QString& strPath);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "CliRunner.h"

// The built programs, run as processes the way a script runs them.
inline const QString kCliProgram =
    QStringLiteral(KELVORAN_BINARY_DIR "/src/cli/kelvoran-update-cli");
inline const QString kDevsimProgram = QStringLiteral(KELVORAN_BINARY_DIR "/sim/kelvoran-devsim");

struct SCliResult {
    bool bFinished = false;
    int nExitCode = -1;
    QString strOut;
    QString strErr;
    qint64 nElapsedMs = 0;
};

// The exit status and both outputs, for a failure's message.
std::string DescribeResult(const SCliResult& result);

// A program run to its end with KELVORAN_DEVICE_LIST naming the file given.
SCliResult RunProgram(const QString& strProgram, const QStringList& args,
                      const QString& strListFile);

// One kelvoran-devsim process serving one device, stopped when destroyed.
class CDevsimProcess {
public:
    CDevsimProcess(const QStringList& args, const QString& strListFile);
    ~CDevsimProcess();
    CDevsimProcess(const CDevsimProcess&) = delete;
    CDevsimProcess& operator=(const CDevsimProcess&) = delete;

    // True once the device's entry stands in the list file (and its port was reported).
    bool WaitUntilListed();
    // The port name of the terminal it reported last ("COM:/dev/pts/7").
    QString PortName() const { return m_strPortName; }
    // Its device path, the name the user reads and gives ("/dev/pts/7").
    QString DevicePath() const { return m_strPortName.mid(QStringLiteral("COM:").size()); }
    QString Output() const { return m_strOutput; }

private:
    void ReadOutput();

    std::unique_ptr<QProcess> m_process;
    QString m_strListFile;
    QString m_strOutput;
    QString m_strPortName;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>

#include "serial/PortName.h"

namespace {

constexpr int kCliTimeoutMs = 90000;
constexpr int kDevsimStartMs = 10000;
constexpr int kDevsimStopMs = 5000;
constexpr int kListPollMs = 20;
constexpr QStringView kPortPrefix = u"port: ";

QProcessEnvironment EnvironmentWithList(const QString& strListFile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVORAN_DEVICE_LIST", strListFile);
    return environment;
}

bool ListFileNames(const QString& strListFile, const QString& strPortName) {
    QFile file(strListFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    return QString::fromUtf8(file.readAll()).contains(u'(' + strPortName + u')');
}

}  // namespace

std::string DescribeResult(const SCliResult& result) {
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
        .arg(result.nExitCode)
        .arg(result.strOut, result.strErr)
        .toStdString();
}

SCliResult RunProgram(const QString& strProgram, const QStringList& args,
                      const QString& strListFile) {
    QProcess process;
    process.setProcessEnvironment(EnvironmentWithList(strListFile));
    QElapsedTimer clock;
    clock.start();
    process.start(strProgram, args);
    SCliResult result;
    result.bFinished = process.waitForFinished(kCliTimeoutMs);
    result.nElapsedMs = clock.elapsed();
    if (!result.bFinished) {
        process.kill();
        process.waitForFinished();
    }
    result.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.strOut = QString::fromUtf8(process.readAllStandardOutput());
    result.strErr = QString::fromUtf8(process.readAllStandardError());
    return result;
}

SCliResult RunCli(const QStringList& args, const QString& strListFile, const QStringList& prefix) {
    const CProgramDeviceList programList(strListFile);
    const QStringList command = prefix + CliCommand(args);
    return RunProgram(command.front(), command.mid(1), programList.Path());
}

CDevsimProcess::CDevsimProcess(const QStringList& args, const QString& strListFile)
    : m_process(std::make_unique<QProcess>()), m_strListFile(strListFile) {
    m_process->setProcessEnvironment(EnvironmentWithList(strListFile));
    m_process->start(kDevsimProgram, args + QStringList{"--list", strListFile});
}

CDevsimProcess::~CDevsimProcess() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(kDevsimStopMs)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
}

bool CDevsimProcess::WaitUntilListed() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kDevsimStartMs) {
        ReadOutput();
        if (!m_strPortName.isEmpty() && ListFileNames(m_strListFile, m_strPortName)) {
            return true;
        }
        if (m_process->state() == QProcess::NotRunning) {
            return false;
        }
        m_process->waitForReadyRead(kListPollMs);
    }
    return false;
}

void CDevsimProcess::ReadOutput() {
    m_strOutput += QString::fromUtf8(m_process->readAllStandardOutput());
    for (const QString& strLine : m_strOutput.split(u'\n', Qt::SkipEmptyParts)) {
        if (strLine.startsWith(kPortPrefix)) {
            m_strPortName = QString::fromStdString(
                PortNameForDevice(strLine.mid(kPortPrefix.size()).trimmed().toStdString()));
        }
    }
}

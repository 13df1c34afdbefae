// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SeveralDevices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <memory>
#include <optional>
#include <vector>

#include "app/MessageTexts.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/InterruptRequest.h"
#include "cli/ParseCliArguments.h"
#include "cli/RunEvents.h"
#include "cli/RunLog.h"
#include "cli/RunTable.h"
#include "cli/UpdateFile.h"
#include "serial/PortName.h"

#ifndef Q_OS_WIN
#include <unistd.h>

#include <csignal>
#endif

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kWaitDecimals = 3;

struct SDeviceChild {
    // As the user names it: the lines, the events and the table show it.
    QString strPort;
    QProcess process;
    QByteArray outBuffer;
    QByteArray errBuffer;
    std::optional<SRunEnd> end;
    int nInterruptsPassed = 0;
    bool bDone = false;
    QElapsedTimer clock;
};

// A word that is not valid UTF-8 cannot be handed to another process unchanged.
bool PassesUnchanged(const QString& strWord) {
    return EncodeArgument(strWord) == strWord.toUtf8();
}

QStringList ChildArguments(const SCliOptions& options, const QString& strPort) {
    QStringList args{QStringLiteral("update"),
                     QStringLiteral("--family"),
                     FamilyName(options.nDeviceKind),
                     QStringLiteral("--file"),
                     options.strFile,
                     QStringLiteral("--port"),
                     strPort,
                     QStringLiteral("--json"),
                     QStringLiteral("--wait"),
                     QString::number(options.nWaitMs / kMsPerSecond, 'f', kWaitDecimals)};
    if (!options.strLog.isEmpty()) {
        args << QStringLiteral("--log") << options.strLog;
    }
    return args;
}

// Takes the complete lines off the front of the buffer.
QList<QByteArray> TakeLines(QByteArray& buffer) {
    QList<QByteArray> lines;
    for (qsizetype nEnd = buffer.indexOf('\n'); nEnd >= 0; nEnd = buffer.indexOf('\n')) {
        lines.append(buffer.left(nEnd));
        buffer.remove(0, nEnd + 1);
    }
    return lines;
}

class CSeveralDevicesRun {
public:
    CSeveralDevicesRun(const SCliOptions& options, const QStringList& ports, CConsoleOutput& output)
        : m_options(options), m_ports(ports), m_output(output) {}

    int Run() {
        if (const auto problem = ProblemBeforeStart()) {
            Tell({}, runevent::kMessage, *problem);
            return Summarize(kExitMessage);
        }
        CountEveryInterrupt();
        std::unique_ptr<QSocketNotifier> interrupts;
        if (InterruptWakeDescriptor() >= 0) {
            interrupts =
                std::make_unique<QSocketNotifier>(InterruptWakeDescriptor(), QSocketNotifier::Read);
            QObject::connect(interrupts.get(), &QSocketNotifier::activated,
                             [this] { PassOnInterrupts(); });
        }
        for (const QString& strPort : m_ports) {
            Start(strPort);
        }
        if (!AllDone()) {
            m_loop.exec();
        }
        return Summarize(ExitStatus());
    }

private:
    std::optional<QString> ProblemBeforeStart() const {
        if (m_ports.isEmpty()) {
            return msg::kUsbConnectionError.toString();
        }
        for (const QString& strWord : {m_options.strFile, m_options.strLog}) {
            if (!PassesUnchanged(strWord)) {
                return clitext::kNotUtf8FileName.toString().arg(ShownArgument(strWord));
            }
        }
        CUpdateFile file;
        if (!file.Open(m_options.strFile)) {
            return clitext::kFileNotOpened.toString().arg(ShownArgument(m_options.strFile),
                                                          file.Reason());
        }
        CRunLog log;
        if (!m_options.strLog.isEmpty() && !log.Open(m_options.strLog)) {
            return clitext::kLogRefused.toString().arg(ShownArgument(m_options.strLog),
                                                       log.Reason());
        }
        if (log.IsOpen() && !log.KeepApartFrom(file)) {
            return clitext::kLogRefused.toString().arg(ShownArgument(m_options.strLog),
                                                       log.Reason());
        }
        return std::nullopt;
    }

    // Each run in a process group of its own: a Ctrl+C at the terminal reaches this process
    // alone, which passes it on once to every run.
    void Start(const QString& strPort) {
        auto child = std::make_unique<SDeviceChild>();
        SDeviceChild& run = *child;
        m_children.push_back(std::move(child));
        run.strPort = ShownPortName(strPort);
        run.clock.start();
#ifndef Q_OS_WIN
        run.process.setChildProcessModifier([] { ::setpgid(0, 0); });
#endif
        QObject::connect(&run.process, &QProcess::readyReadStandardOutput,
                         [this, &run] { ReadOutput(run); });
        QObject::connect(&run.process, &QProcess::readyReadStandardError,
                         [this, &run] { ReadErrors(run); });
        QObject::connect(&run.process, &QProcess::finished, [this, &run] { Finish(run); });
        QObject::connect(&run.process, &QProcess::errorOccurred,
                         [this, &run](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) {
                                 Finish(run);
                             }
                         });
        run.process.start(QCoreApplication::applicationFilePath(),
                          ChildArguments(m_options, strPort));
    }

    void ReadOutput(SDeviceChild& run) {
        run.outBuffer += run.process.readAllStandardOutput();
        for (const QByteArray& line : TakeLines(run.outBuffer)) {
            TakeEventLine(run, line);
        }
    }

    void ReadErrors(SDeviceChild& run) {
        run.errBuffer += run.process.readAllStandardError();
        for (const QByteArray& line : TakeLines(run.errBuffer)) {
            Tell(run.strPort, runevent::kMessage, QString::fromUtf8(line));
        }
    }

    void TakeEventLine(SDeviceChild& run, const QByteArray& line) {
        const std::optional<SRunEvent> event = ParseEventLine(line);
        if (!event) {
            Tell(run.strPort, runevent::kMessage, QString::fromUtf8(line));
            return;
        }
        if (event->strEvent == runevent::kEnd) {
            run.end = event->end;
            run.end->strPort = run.strPort;
        }
        if (m_options.bJson) {
            m_output.Out().write(line + '\n');
        } else if (IsShownAsText(event->strEvent)) {
            Tell(run.strPort, event->strEvent, event->strText);
        }
    }

    // What the text of one device shows: with --quiet, its messages alone.
    bool IsShownAsText(QStringView event) const {
        if (event == runevent::kMessage) {
            return true;
        }
        return !m_options.bQuiet && (event == runevent::kStatus || event == runevent::kVersion ||
                                     event == runevent::kProgress);
    }

    // One line of a run, as the chosen output shows it.
    void Tell(const QString& strPort, QStringView event, const QString& strText) {
        if (m_options.bJson) {
            m_output.Out().write(EventLine({event.toString(), strPort, strText, {}, {}, {}}));
            return;
        }
        const QString strLine =
            strPort.isEmpty() ? strText : clitext::kPortLine.toString().arg(strPort, strText);
        if (event == runevent::kMessage) {
            m_output.Error(strLine);
        } else {
            m_output.Line(strLine);
        }
    }

    void Finish(SDeviceChild& run) {
        if (run.bDone) {
            return;
        }
        run.bDone = true;
        ReadOutput(run);
        ReadErrors(run);
        if (!run.end) {
            run.end = LostEnd(run);
            Tell(run.strPort, runevent::kMessage, run.end->strMessage);
        }
        if (AllDone()) {
            m_loop.quit();
        }
    }

    SRunEnd LostEnd(const SDeviceChild& run) const {
        SRunEnd end;
        end.strPort = run.strPort;
        const bool bStarted = run.process.error() != QProcess::FailedToStart;
        const int nStatus =
            run.process.exitStatus() == QProcess::NormalExit ? run.process.exitCode() : -1;
        end.nExit = InterruptCount() > 0 ? kExitInterrupted : kExitMessage;
        end.strResult = end.nExit == kExitInterrupted ? clitext::kResultInterrupted.toString()
                                                      : clitext::kResultFailure.toString();
        end.dSeconds = RoundedSeconds(run.clock.elapsed());
        end.strMessage = bStarted ? clitext::kRunLost.toString().arg(nStatus)
                                  : clitext::kRunNotStarted.toString();
        return end;
    }

    bool AllDone() const {
        for (const auto& child : m_children) {
            if (!child->bDone) {
                return false;
            }
        }
        return true;
    }

    // Every Ctrl+C reaches each run once: the first stops it after its frame in flight, the
    // second ends it at once.
    void PassOnInterrupts() {
#ifndef Q_OS_WIN
        QFile wake;
        if (wake.open(InterruptWakeDescriptor(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle)) {
            wake.readAll();
        }
        const int nInterrupts = InterruptCount();
        for (const auto& child : m_children) {
            const qint64 nPid = child->process.processId();
            for (; child->nInterruptsPassed < nInterrupts; ++child->nInterruptsPassed) {
                if (!child->bDone && nPid > 0) {
                    ::kill(pid_t(nPid), SIGINT);
                }
            }
        }
#endif
    }

    int ExitStatus() const {
        if (InterruptCount() > 0) {
            return kExitInterrupted;
        }
        int nExit = kExitSuccess;
        for (const auto& child : m_children) {
            if (child->end->nExit == kExitLogNotWritten) {
                nExit = kExitLogNotWritten;
            } else if (child->end->nExit != kExitSuccess) {
                return kExitMessage;
            }
        }
        return nExit;
    }

    QList<SRunEnd> Ends() const {
        QList<SRunEnd> ends;
        for (const auto& child : m_children) {
            ends.append(*child->end);
        }
        return ends;
    }

    int Summarize(int nExit) {
        if (m_options.bJson) {
            m_output.Out().write(SummaryLine(Ends(), nExit));
        } else if (!m_children.empty()) {
            for (const QString& strLine : RunTableLines(Ends())) {
                m_output.Line(strLine);
            }
        }
        return nExit;
    }

    const SCliOptions& m_options;
    const QStringList& m_ports;
    CConsoleOutput& m_output;
    std::vector<std::unique_ptr<SDeviceChild>> m_children;
    QEventLoop m_loop;
};

}  // namespace

int RunOnSeveralDevices(const SCliOptions& options, const QStringList& ports,
                        CConsoleOutput& output) {
    return CSeveralDevicesRun(options, ports, output).Run();
}

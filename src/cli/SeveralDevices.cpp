// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SeveralDevices.h"
#include "cli/CoreText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "app/MessageTexts.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/DescriptorRoom.h"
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
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kWaitDecimals = 3;
// What starting one run takes for a moment: its output pipe, the pipe that tells its start, its
// stdin and its process descriptor; it keeps two of them while it runs.
constexpr int kDescriptorsToStartRun = 6;

struct SDeviceChild {
    enum class EState { Waiting, Running, Done };

    // As the user names it: the lines, the events and the table show it.
    QString strPort;
    // As given, for the run's own --port.
    QString strGivenPort;
    QProcess process;
    QByteArray outBuffer;
    std::optional<SRunEnd> end;
    int nInterruptsPassed = 0;
    EState eState = EState::Waiting;
    QElapsedTimer clock;
};

#ifndef Q_OS_WIN
// Between fork and exec. The run leaves this program's process group, so that a Ctrl+C at the
// terminal reaches this program alone, which passes it on; it stops as on SIGTERM when this
// program ends in any way, also when this program was gone before the request was made.
void PrepareChild(pid_t nParent) {
    ::setpgid(0, 0);
    RestoreInterruptsInChild();
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
    if (::getppid() != nParent) {
        ::raise(SIGTERM);
    }
}
#endif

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
            Add(strPort);
        }
        StartWhatFits();
        if (!AllDone()) {
            m_loop.exec();
        }
        return Summarize(ExitStatus());
    }

private:
    std::optional<QString> ProblemBeforeStart() const {
        if (m_ports.isEmpty()) {
            return FromCore(msg::kUsbConnectionError);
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

    void Add(const QString& strPort) {
        auto child = std::make_unique<SDeviceChild>();
        SDeviceChild& run = *child;
        m_children.push_back(std::move(child));
        m_waiting.push_back(&run);
        run.strPort = FromCore(ShownPortName(ToCore(strPort)));
        run.strGivenPort = strPort;
        // What a run writes on stderr is not an event, and shows as a message all the same; one
        // pipe a run leaves more runs room under the open-file limit.
        run.process.setProcessChannelMode(QProcess::MergedChannels);
        run.process.setStandardInputFile(QProcess::nullDevice());
#ifndef Q_OS_WIN
        const pid_t nParent = ::getpid();
        run.process.setChildProcessModifier([nParent] { PrepareChild(nParent); });
#endif
        QObject::connect(&run.process, &QProcess::readyReadStandardOutput,
                         [this, &run] { ReadOutput(run); });
        QObject::connect(&run.process, &QProcess::finished, [this, &run] { Finish(run); });
        QObject::connect(&run.process, &QProcess::errorOccurred,
                         [this, &run](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) {
                                 NotStarted(run);
                             }
                         });
    }

    // As many runs at once as the open-file limit leaves room for; the others wait for one to
    // end. Once a stop was asked for, the waiting ones never start.
    void StartWhatFits() {
        while (!m_waiting.empty() && !IsInterruptRequested() &&
               (RunningCount() == 0 || FreeDescriptors() >= kDescriptorsToStartRun)) {
            SDeviceChild& run = *m_waiting.front();
            m_waiting.pop_front();
            run.eState = SDeviceChild::EState::Running;
            run.clock.start();
            run.process.start(QCoreApplication::applicationFilePath(),
                              ChildArguments(m_options, run.strGivenPort));
            if (run.eState == SDeviceChild::EState::Waiting) {
                return;
            }
        }
        if (IsInterruptRequested()) {
            std::deque<SDeviceChild*> neverStarted;
            neverStarted.swap(m_waiting);
            for (SDeviceChild* pRun : neverStarted) {
                Finish(*pRun);
            }
        }
    }

    // A run that did not start for want of room waits for another to end; with none running,
    // it never will.
    void NotStarted(SDeviceChild& run) {
        run.eState = SDeviceChild::EState::Waiting;
        if (RunningCount() > 0) {
            m_waiting.push_front(&run);
        } else {
            Finish(run);
        }
    }

    int RunningCount() const {
        int nRunning = 0;
        for (const auto& child : m_children) {
            nRunning += child->eState == SDeviceChild::EState::Running ? 1 : 0;
        }
        return nRunning;
    }

    void ReadOutput(SDeviceChild& run) {
        run.outBuffer += run.process.readAllStandardOutput();
        for (const QByteArray& line : TakeLines(run.outBuffer)) {
            TakeEventLine(run, line);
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
        if (run.eState == SDeviceChild::EState::Done) {
            return;
        }
        const bool bStarted = run.eState == SDeviceChild::EState::Running;
        run.eState = SDeviceChild::EState::Done;
        ReadOutput(run);
        if (!run.end) {
            run.end = LostEnd(run, bStarted);
            Tell(run.strPort, runevent::kMessage, run.end->strMessage);
        }
        StartWhatFits();
        if (AllDone()) {
            m_loop.quit();
        }
    }

    SRunEnd LostEnd(const SDeviceChild& run, bool bStarted) const {
        SRunEnd end;
        end.strPort = run.strPort;
        const int nStatus =
            run.process.exitStatus() == QProcess::NormalExit ? run.process.exitCode() : -1;
        end.nExit = IsInterruptRequested() ? InterruptExitStatus() : kExitMessage;
        end.strResult = IsInterruptRequested() ? clitext::kResultInterrupted.toString()
                                               : clitext::kResultFailure.toString();
        end.dSeconds = bStarted ? RoundedSeconds(run.clock.elapsed()) : 0;
        if (bStarted) {
            end.strMessage = clitext::kRunLost.toString().arg(nStatus);
        } else {
            end.strMessage = IsInterruptRequested() ? clitext::kInterrupted.toString()
                                                    : clitext::kRunNotStarted.toString();
        }
        return end;
    }

    bool AllDone() const {
        for (const auto& child : m_children) {
            if (child->eState != SDeviceChild::EState::Done) {
                return false;
            }
        }
        return true;
    }

    // Every signal reaches each run once, as it came: the first stops it after its frame in
    // flight, the second ends it at once.
    void PassOnInterrupts() {
        QFile wake;
        if (wake.open(InterruptWakeDescriptor(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                      QFileDevice::DontCloseHandle)) {
            wake.readAll();
        }
        const int nInterrupts = InterruptCount();
#ifndef Q_OS_WIN
        for (const auto& child : m_children) {
            const qint64 nPid = child->process.processId();
            for (; child->nInterruptsPassed < nInterrupts; ++child->nInterruptsPassed) {
                if (child->eState == SDeviceChild::EState::Running && nPid > 0) {
                    ::kill(pid_t(nPid), InterruptSignal(child->nInterruptsPassed));
                }
            }
        }
#endif
        if (nInterrupts > 0 && !m_bToldStopping) {
            m_bToldStopping = true;
            Tell({}, runevent::kMessage, clitext::kStoppingEveryRun.toString());
        }
        StartWhatFits();
    }

    int ExitStatus() const {
        if (IsInterruptRequested()) {
            return InterruptExitStatus();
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
    std::deque<SDeviceChild*> m_waiting;
    bool m_bToldStopping = false;
    QEventLoop m_loop;
};

}  // namespace

int RunOnSeveralDevices(const SCliOptions& options, const QStringList& ports,
                        CConsoleOutput& output) {
    return CSeveralDevicesRun(options, ports, output).Run();
}

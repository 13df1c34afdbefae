// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SeveralDevices.h"

#include <deque>
#include <memory>
#include <optional>

#include "app/DeviceFamilies.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleOutput.h"
#include "cli/CliCommands.h"
#include "cli/CliTexts.h"
#include "cli/DescriptorRoom.h"
#include "cli/FillText.h"
#include "cli/ParseCliArguments.h"
#include "cli/RunEvents.h"
#include "cli/RunLog.h"
#include "cli/RunTable.h"
#include "cli/UpdateFile.h"
#include "platform/ChildProcess.h"
#include "platform/Clock.h"
#include "platform/StopRequest.h"
#include "serial/PortName.h"
#include "ui/MessageTexts.h"

namespace {

constexpr double kMsPerSecond = 1000;
constexpr int kWaitDecimals = 3;
// What starting one run takes for a moment: its output pipe, its stdin and what the system
// keeps for starting it; it keeps one of them while it runs.
constexpr int kDescriptorsToStartRun = 6;
// How long one wait for the runs lasts before their state is looked at again.
constexpr uint32_t kRunsWaitMs = 1000;

struct SDeviceChild {
    enum class EState { Waiting, Running, Done };

    // As the user names it: the lines, the events and the table show it.
    std::string strPort;
    // As given, for the run's own --port.
    std::string strGivenPort;
    CChildProcess process;
    std::string outBuffer;
    std::optional<SRunEnd> end;
    // Once it has written anything it takes stop requests itself: before, one passed on would
    // end it before it could tell its end.
    bool bListening = false;
    int nInterruptsPassed = 0;
    EState eState = EState::Waiting;
    uint32_t nStartMs = 0;
};

std::vector<std::string> ChildArguments(const SCliOptions& options, const std::string& strPort) {
    std::vector<std::string> args{"update",
                                  "--family",
                                  std::string(options.pFamily->cliName),
                                  "--file",
                                  options.strFile,
                                  "--port",
                                  strPort,
                                  "--json",
                                  "--wait",
                                  FixedText(options.nWaitMs / kMsPerSecond, kWaitDecimals)};
    if (!options.strLog.empty()) {
        args.insert(args.end(), {"--log", options.strLog});
    }
    return args;
}

// Takes the complete lines off the front of the buffer.
std::vector<std::string> TakeLines(std::string& buffer) {
    std::vector<std::string> lines;
    for (size_t nEnd = buffer.find('\n'); nEnd != std::string::npos; nEnd = buffer.find('\n')) {
        lines.push_back(buffer.substr(0, nEnd));
        buffer.erase(0, nEnd + 1);
    }
    return lines;
}

class CSeveralDevicesRun {
public:
    CSeveralDevicesRun(const SCliOptions& options, const std::vector<std::string>& ports,
                       CConsoleOutput& output)
        : m_options(options), m_ports(ports), m_output(output) {}

    int Run() {
        if (const auto problem = ProblemBeforeStart()) {
            Tell({}, runevent::kMessage, *problem);
            return Summarize(kExitMessage);
        }
        CountEveryStopRequest();
        for (const std::string& strPort : m_ports) {
            Add(strPort);
        }
        StartWhatFits();
        while (!AllDone()) {
            WaitForChildren(RunningProcesses(), kRunsWaitMs);
            TakeWhatCame();
            PassOnInterrupts();
        }
        return Summarize(ExitStatus());
    }

private:
    std::optional<std::string> ProblemBeforeStart() const {
        if (m_ports.empty()) {
            return std::string(msg::kUsbConnectionError);
        }
        for (const std::string& strWord : {m_options.strFile, m_options.strLog}) {
            if (!IsValidUtf8(strWord)) {
                return FillText(clitext::kNotUtf8FileName, {ShownArgument(strWord)});
            }
        }
        CUpdateFile file;
        if (!file.Open(m_options.strFile)) {
            return FillText(clitext::kFileNotOpened,
                            {ShownArgument(m_options.strFile), file.Reason()});
        }
        CRunLog log;
        if (!m_options.strLog.empty() && !log.Open(m_options.strLog)) {
            return FillText(clitext::kLogRefused, {ShownArgument(m_options.strLog), log.Reason()});
        }
        if (log.IsOpen() && !log.KeepApartFrom(file)) {
            return FillText(clitext::kLogRefused, {ShownArgument(m_options.strLog), log.Reason()});
        }
        return std::nullopt;
    }

    void Add(const std::string& strPort) {
        auto child = std::make_unique<SDeviceChild>();
        child->strPort = ShownPortName(strPort);
        child->strGivenPort = strPort;
        m_waiting.push_back(child.get());
        m_children.push_back(std::move(child));
    }

    std::vector<CChildProcess*> RunningProcesses() const {
        std::vector<CChildProcess*> running;
        for (const auto& child : m_children) {
            if (child->eState == SDeviceChild::EState::Running) {
                running.push_back(&child->process);
            }
        }
        return running;
    }

    // As many runs at once as the open-file limit leaves room for; the others wait for one to
    // end. Once a stop was asked for, the waiting ones never start.
    void StartWhatFits() {
        while (!m_waiting.empty() && !IsStopRequested() &&
               (RunningCount() == 0 || FreeOpenFiles() >= kDescriptorsToStartRun)) {
            SDeviceChild& run = *m_waiting.front();
            m_waiting.pop_front();
            run.nStartMs = TickCountMs();
            if (run.process.Start(OwnProgramPath(), ChildArguments(m_options, run.strGivenPort))) {
                run.eState = SDeviceChild::EState::Running;
            } else if (!NotStarted(run)) {
                return;
            }
        }
        if (IsStopRequested()) {
            std::deque<SDeviceChild*> neverStarted;
            neverStarted.swap(m_waiting);
            for (SDeviceChild* pRun : neverStarted) {
                Finish(*pRun);
            }
        }
    }

    // A run that did not start for want of room waits for another to end; with none running,
    // it never will. True when the next may be tried.
    bool NotStarted(SDeviceChild& run) {
        if (RunningCount() > 0) {
            m_waiting.push_front(&run);
            return false;
        }
        Finish(run);
        return true;
    }

    int RunningCount() const { return int(RunningProcesses().size()); }

    void TakeWhatCame() {
        for (const auto& child : m_children) {
            if (child->eState == SDeviceChild::EState::Running) {
                ReadOutput(*child);
                if (child->process.HasEnded()) {
                    Finish(*child);
                }
            }
        }
    }

    void ReadOutput(SDeviceChild& run) {
        const std::string strOutput = run.process.TakeOutput();
        run.bListening = run.bListening || !strOutput.empty();
        run.outBuffer += strOutput;
        for (const std::string& strLine : TakeLines(run.outBuffer)) {
            TakeEventLine(run, strLine);
        }
    }

    void TakeEventLine(SDeviceChild& run, const std::string& strLine) {
        const std::optional<SRunEvent> event = ParseEventLine(strLine);
        if (!event) {
            Tell(run.strPort, runevent::kMessage, ShownArgument(strLine));
            return;
        }
        if (event->strEvent == runevent::kEnd) {
            run.end = event->end;
            run.end->strPort = run.strPort;
        }
        if (m_options.bJson) {
            m_output.Out().Write(strLine + '\n');
        } else if (IsShownAsText(event->strEvent)) {
            Tell(run.strPort, event->strEvent, event->strText);
        }
    }

    // What the text of one device shows: with --quiet, its messages alone.
    bool IsShownAsText(std::string_view event) const {
        if (event == runevent::kMessage) {
            return true;
        }
        return !m_options.bQuiet && (event == runevent::kStatus || event == runevent::kVersion ||
                                     event == runevent::kProgress);
    }

    // One line of a run, as the chosen output shows it.
    void Tell(const std::string& strPort, std::string_view event, const std::string& strText) {
        if (m_options.bJson) {
            m_output.Out().Write(EventLine({std::string(event), strPort, strText, {}, {}, {}}));
            return;
        }
        const std::string strLine =
            strPort.empty() ? strText : FillText(clitext::kPortLine, {strPort, strText});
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
        if (bStarted) {
            ReadOutput(run);
        }
        if (!run.end) {
            run.end = LostEnd(run, bStarted);
            Tell(run.strPort, runevent::kMessage, run.end->strMessage);
        }
        StartWhatFits();
    }

    SRunEnd LostEnd(const SDeviceChild& run, bool bStarted) const {
        SRunEnd end;
        end.strPort = run.strPort;
        const int nStatus = run.process.ExitCode().value_or(-1);
        end.nExit = IsStopRequested() ? StopExitStatus() : kExitMessage;
        end.strResult =
            std::string(IsStopRequested() ? clitext::kResultInterrupted : clitext::kResultFailure);
        end.dSeconds = bStarted ? RoundedSeconds(TickCountMs() - run.nStartMs) : 0;
        if (bStarted) {
            end.strMessage = FillText(clitext::kRunLost, {DecimalText(nStatus)});
        } else {
            end.strMessage =
                std::string(IsStopRequested() ? clitext::kInterrupted : clitext::kRunNotStarted);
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

    // Every request reaches each run once, as it came, as soon as the run listens: the first
    // stops it after its frame in flight, the second ends it at once.
    void PassOnInterrupts() {
        const int nInterrupts = StopRequestCount();
        for (const auto& child : m_children) {
            const bool bRunning = child->eState == SDeviceChild::EState::Running;
            if (bRunning && !child->bListening) {
                continue;
            }
            for (; child->nInterruptsPassed < nInterrupts; ++child->nInterruptsPassed) {
                if (bRunning) {
                    child->process.PassOn(StopRequestAt(child->nInterruptsPassed));
                }
            }
        }
        if (nInterrupts > 0 && !m_bToldStopping) {
            m_bToldStopping = true;
            Tell({}, runevent::kMessage, std::string(clitext::kStoppingEveryRun));
            StartWhatFits();
        }
    }

    int ExitStatus() const {
        if (IsStopRequested()) {
            return StopExitStatus();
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

    std::vector<SRunEnd> Ends() const {
        std::vector<SRunEnd> ends;
        for (const auto& child : m_children) {
            ends.push_back(*child->end);
        }
        return ends;
    }

    int Summarize(int nExit) {
        if (m_options.bJson) {
            m_output.Out().Write(SummaryLine(Ends(), nExit));
        } else if (!m_children.empty()) {
            for (const std::string& strLine : RunTableLines(Ends())) {
                m_output.Line(strLine);
            }
        }
        return nExit;
    }

    const SCliOptions& m_options;
    const std::vector<std::string>& m_ports;
    CConsoleOutput& m_output;
    std::vector<std::unique_ptr<SDeviceChild>> m_children;
    std::deque<SDeviceChild*> m_waiting;
    bool m_bToldStopping = false;
};

}  // namespace

int RunOnSeveralDevices(const SCliOptions& options, const std::vector<std::string>& ports,
                        CConsoleOutput& output) {
    return CSeveralDevicesRun(options, ports, output).Run();
}

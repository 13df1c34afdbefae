// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommands.h"

#include <limits>
#include <memory>
#include <mutex>

#include "app/CKelvoranUpdateToolDlg.h"
#include "app/DeviceFamilies.h"
#include "app/UpdateFileCheck.h"
#include "cli/ArgumentBytes.h"
#include "cli/CConsoleHost.h"
#include "cli/CConsoleOutput.h"
#include "cli/CGuardedReport.h"
#include "cli/CJsonReport.h"
#include "cli/CheckCommand.h"
#include "cli/CliTexts.h"
#include "cli/DeviceFit.h"
#include "cli/FillText.h"
#include "cli/GivenPort.h"
#include "cli/ParseCliArguments.h"
#include "cli/PermissionHint.h"
#include "cli/PortDevice.h"
#include "cli/PortInUse.h"
#include "cli/RunEvents.h"
#include "cli/RunLog.h"
#include "cli/RunState.h"
#include "cli/SeveralDevices.h"
#include "cli/UpdateFile.h"
#include "common/ControlIds.h"
#include "platform/Clock.h"
#include "platform/FileIdentity.h"
#include "platform/StopRequest.h"
#include "serial/CSerialPort.h"
#include "serial/DeviceDiscovery.h"
#include "serial/PortName.h"
#include "ui/MessageTexts.h"

namespace {

// A port as the user reads it: "/dev/ttyUSB0" for "COM:/dev/ttyUSB0".
std::string ShownPort(const std::string& strPortName) {
    return ShownPortName(strPortName);
}

// One invocation's controller on the console, and what it has told of the port so far.
struct SConsoleRun {
    SConsoleRun(CRunReport& report, const SCliOptions& options)
        : report(report), options(options), host(report, options.bQuiet), dlg(host) {
        host.SetController(&dlg);
    }

    // Ticks the poll until bDone holds or the deadline passes; tells each port it attaches.
    bool PollUntil(const std::function<bool()>& bDone, int64_t nDeadlineMs) {
        return host.RunUntil(
            [&] {
                TellAttachedPort();
                return bDone();
            },
            nDeadlineMs);
    }

    void TellAttachedPort() {
        const std::string strPort =
            IsAdapterAttached(dlg) ? ShownPort(OpenPortName(dlg)) : std::string();
        if (!strPort.empty() && strPort != strToldPort) {
            strToldPort = strPort;
            report.Attached(strPort, OpenPortLocation(dlg));
        }
    }

    // Opens the window, selects the family and lets the poll run until the device answers or
    // the wait is over, but at least until the poll has tried the device once: a wait shorter
    // than that try (--wait 0) still makes it. True when it answers.
    bool WaitForDevice() {
        host.Deliver([&] { dlg.OnInitDialog(); });
        host.Deliver([&] { dlg.SelectDeviceKind(options.pFamily->nDeviceKind); });
        const int64_t nTicksBefore = host.TicksDelivered();
        const auto answers = [&] { return IsDeviceAnswering(dlg); };
        TryAtOnce();
        if (PollUntil(answers, host.NowMs() + options.nWaitMs)) {
            return true;
        }
        PollUntil([&] { return answers() || HasTriedOnce(host.TicksDelivered() - nTicksBefore); },
                  std::numeric_limits<int64_t>::max());
        return answers();
    }

    // The first try waits for no period: a tick at once attaches the port, and where it did, one
    // more at once pings the device on it; the poll's period runs from there.
    void TryAtOnce() {
        host.TickAtOnce(POLL_TIMER_ID);
        TellAttachedPort();
        if (IsAdapterAttached(dlg) && !IsDeviceAnswering(dlg) && !IsStopRequested()) {
            host.TickAtOnce(POLL_TIMER_ID);
            TellAttachedPort();
        }
    }

    // The first tick after the family's selection attaches the port, the next one pings it.
    bool HasTriedOnce(int64_t nTicks) const {
        return nTicks >= 2 || (nTicks == 1 && !IsAdapterAttached(dlg));
    }

    std::string ShownVersion() const { return host.GetDlgItemText(IDC_FIRMWARE_VERSION); }

    CRunReport& report;
    const SCliOptions& options;
    CConsoleHost host;
    CKelvoranUpdateToolDlg dlg;
    std::string strToldPort;
};

void UseGivenPort(const SCliOptions& options) {
    if (!options.strPort.empty()) {
        CSerialPort::SetDeviceSource(std::make_shared<CGivenPortSource>(
            *options.pFamily, options.strPort, DefaultDeviceSource()));
    }
}

std::vector<SSerInfo> PresentDevices() {
    std::vector<SSerInfo> devices;
    CSerialPort::EnumUsbDevices(devices);
    return devices;
}

// Why the family's ports that are there did not open, where a hint can tell: for lack of
// permission, or (after a run that found no port to open) held by another program.
void ReportPortHints(const SDeviceFamily& family, CRunReport& report, bool bNoPortOpened) {
    for (const std::string& strPortName : FamilyPortNames(family, PresentDevices())) {
        if (const auto hint = PermissionHintFor(strPortName)) {
            report.Message(*hint);
            continue;
        }
        if (!bNoPortOpened) {
            continue;
        }
        if (const auto hint = PortInUseHintFor(strPortName)) {
            report.Message(*hint);
        }
    }
}

int RunList(const SCliOptions& options, CConsoleOutput& output) {
    if (options.bJson) {
        output.Out().Write(DeviceListJsonLines(PresentDevices()));
        return kExitSuccess;
    }
    for (const std::string& strLine : DeviceListLines(PresentDevices())) {
        output.Line(strLine);
    }
    return kExitSuccess;
}

std::string ResultWord(int nExit) {
    if (nExit == kExitSuccess) {
        return std::string(clitext::kResultSuccess);
    }
    return std::string(IsInterruptedExit(nExit) ? clitext::kResultInterrupted
                                                : clitext::kResultFailure);
}

// The console itself, or the JSON Lines in its place.
class CChosenReport {
public:
    CChosenReport(const SCliOptions& options, CConsoleOutput& output) : m_output(output) {
        if (options.bJson) {
            m_json = std::make_unique<CJsonReport>(output.Out(), ShownPort(options.strPort));
        }
    }
    CRunReport& Report() { return m_json ? static_cast<CRunReport&>(*m_json) : m_output; }

private:
    CConsoleOutput& m_output;
    std::unique_ptr<CJsonReport> m_json;
};

SRunEnd EndOf(int nExit, int64_t nMs, const std::string& strMessage) {
    SRunEnd end;
    end.strResult = ResultWord(nExit);
    end.nExit = nExit;
    end.dSeconds = RoundedSeconds(nMs);
    end.strMessage = strMessage;
    return end;
}

// Without an answer there is no version: the same words an update would have for it.
int RunVersion(const SCliOptions& options, CConsoleOutput& output) {
    CChosenReport chosen(options, output);
    CRunReport& report = chosen.Report();
    const uint32_t nStartMs = TickCountMs();
    SConsoleRun run(report, options);
    const auto finish = [&](int nExit, const std::string& strMessage) {
        if (!strMessage.empty()) {
            report.Message(strMessage);
        }
        SRunEnd end = EndOf(nExit, TickCountMs() - nStartMs, strMessage);
        end.strVersionBefore = run.ShownVersion();
        report.End(end);
        return nExit;
    };
    if (!run.WaitForDevice()) {
        if (IsStopRequested()) {
            return finish(StopExitStatus(), std::string(clitext::kInterrupted));
        }
        const bool bAttached = IsAdapterAttached(run.dlg);
        const int nExit = finish(kExitMessage, std::string(bAttached ? msg::kDeviceConnectionError
                                                                     : msg::kUsbConnectionError));
        ReportPortHints(*options.pFamily, report, !bAttached);
        return nExit;
    }
    if (run.ShownVersion().empty()) {
        return finish(kExitMessage, std::string(clitext::kNoFirmwareVersion));
    }
    if (options.bQuiet) {
        output.Line(run.ShownVersion());
    }
    return finish(kExitSuccess, {});
}

// The one decision on whether a press of Update did its work.
bool IsSuccessfulUpdate(const CKelvoranUpdateToolDlg& dlg) {
    return dlg.LastRunEnd() == ERunEnd::Updated;
}

// The bytes the family's engine is going to send, for the rate of the progress bar.
uint64_t TransferTotal(const SDeviceFamily& family, const std::string& strPath) {
    return family.makeFrameSource()->Count(strPath).nTotal;
}

// How far a run has come, for the words it ends with when it is ended at once; once it is
// recording its end, that end stands.
enum class EUpdatePhase { Waiting, Updating, Updated, Recording };

// One update as --json and --log tell it: what the run knew at its end.
struct SUpdateRecord {
    SRunEnd end;
    std::string strPort;
    std::string strLocation;
    std::string strSha256;
    EUpdatePhase ePhase = EUpdatePhase::Waiting;
};

std::string EndedAtOnceText(EUpdatePhase ePhase) {
    switch (ePhase) {
        case EUpdatePhase::Updating:
            return std::string(clitext::kUpdateEndedAtOnce);
        case EUpdatePhase::Updated:
            return std::string(clitext::kInterruptedAfterUpdate);
        case EUpdatePhase::Waiting:
        case EUpdatePhase::Recording:
            break;
    }
    return std::string(clitext::kInterrupted);
}

class CUpdateCommand {
public:
    CUpdateCommand(const SCliOptions& options, CConsoleOutput& output)
        : m_options(options),
          m_output(output),
          m_chosen(options, output),
          m_report(m_chosen.Report(), m_mutex) {
        m_nClockStartMs = TickCountMs();
        m_record.strPort = ShownPort(options.strPort);
        SetLastWords([this] { SayLastWords(); });
    }
    ~CUpdateCommand() { SetLastWords({}); }
    CUpdateCommand(const CUpdateCommand&) = delete;
    CUpdateCommand& operator=(const CUpdateCommand&) = delete;

    int Run() {
        if (!m_options.strLog.empty() && !m_log.Open(m_options.strLog)) {
            return Finish(
                kExitMessage,
                FillText(clitext::kLogRefused, {ShownArgument(m_options.strLog), m_log.Reason()}));
        }
        if (!m_file.Open(m_options.strFile)) {
            m_report.Message(std::string(OpenFailureText(m_options.pFamily->nDeviceKind)));
            return Finish(kExitMessage,
                          FillText(clitext::kFileNotOpened,
                                   {ShownArgument(m_options.strFile), m_file.Reason()}));
        }
        if (m_log.IsOpen() && !m_log.KeepApartFrom(m_file)) {
            return Finish(
                kExitMessage,
                FillText(clitext::kLogRefused, {ShownArgument(m_options.strLog), m_log.Reason()}));
        }
        if (!m_options.bJson && m_output.IsTerminal()) {
            m_output.SetTransferTotal(TransferTotal(*m_options.pFamily, m_file.PathForEngine()));
        }
        return RunOnDevice();
    }

private:
    // Update is pressed even when the device never answered: the engine then says why in its
    // own words.
    int RunOnDevice() {
        SConsoleRun run(m_report, m_options);
        const bool bAnswers = run.WaitForDevice();
        NotePort(run);
        if (!bAnswers && IsStopRequested()) {
            return Finish(StopExitStatus(), std::string(clitext::kInterrupted));
        }
        Guarded([&] {
            m_record.end.strVersionBefore = run.ShownVersion();
            m_record.ePhase = EUpdatePhase::Updating;
            m_nClockStartMs = TickCountMs();
        });
        run.host.SetFileAnswer(m_file.PathForEngine());
        run.host.Deliver([&] { run.dlg.OnBnClickedUpdate(); });
        const int64_t nRunMs = ClockMs();
        const std::string strSha256 = HexText(run.dlg.LastRunFileSha256());
        Guarded([&] { m_record.strSha256 = strSha256; });
        if (run.host.StoppedRunForInterrupt()) {
            return Finish(StopExitStatus(), std::string(clitext::kUpdateInterrupted), nRunMs);
        }
        if (IsSuccessfulUpdate(run.dlg)) {
            Guarded([&] { m_record.ePhase = EUpdatePhase::Updated; });
            ReadVersionAgain(run);
            return Finish(kExitSuccess, {}, nRunMs);
        }
        const auto message = RunEndMessage(run.dlg.LastRunEnd());
        m_strLastMessage = message ? message->text : std::string();
        const int nExit =
            Finish(kExitMessage,
                   message ? std::string() : std::string(clitext::kUpdateNotCompleted), nRunMs);
        ReportPortHints(*m_options.pFamily, m_report,
                        run.dlg.LastRunEnd() == ERunEnd::UsbConnectionError);
        return nExit;
    }

    void NotePort(const SConsoleRun& run) {
        const std::string strLocation = OpenPortLocation(run.dlg);
        Guarded([&] {
            if (m_record.strPort.empty()) {
                m_record.strPort = run.strToldPort;
            }
            m_record.strLocation = strLocation;
        });
    }

    // Only where the version after is asked for (JSON, log): it takes a poll or two.
    void ReadVersionAgain(SConsoleRun& run) {
        if (!m_options.bJson && !m_log.IsOpen()) {
            return;
        }
        if (run.PollUntil([&] { return HasReadVersionAgain(run.dlg); },
                          run.host.NowMs() + m_options.nWaitMs)) {
            Guarded([&] { m_record.end.strVersionAfter = run.ShownVersion(); });
        }
    }

    // Records the run's end, then tells it: whoever reads the end finds the record in the log. A
    // message of the program's own goes before the end. A stop asked for where the run had no
    // safe point to stop at still ends it as interrupted, after what it did.
    int Finish(int nExit, const std::string& strMessage, int64_t nRunMs = 0) {
        TellMessage(strMessage);
        if (IsStopRequested() && !IsInterruptedExit(nExit)) {
            TellMessage(std::string(nExit == kExitSuccess ? clitext::kInterruptedAfterUpdate
                                                          : clitext::kInterrupted));
            nExit = StopExitStatus();
        }
        const int nInterruptsBefore = StopRequestCount();
        SRunRecord record;
        Guarded([&] {
            SetEnd(EndOf(nExit, nRunMs, m_strLastMessage));
            m_record.ePhase = EUpdatePhase::Recording;
            record = Record();
        });
        if (m_log.IsOpen()) {
            nExit = AppendRecord(record, nInterruptsBefore);
        }
        Guarded([&] {
            m_record.end.nExit = nExit;
            TellEndOnce();
        });
        return nExit;
    }

    // The exit status once the record is in the log, or told as lost: a lost record turns a
    // success into its own status, a Ctrl+C while waiting for the log into an interruption.
    int AppendRecord(const SRunRecord& record, int nInterruptsBefore) {
        const ELogAppend append = m_log.Append(record, nInterruptsBefore);
        const int nExit = m_record.end.nExit;
        if (append == ELogAppend::Written) {
            return nExit;
        }
        const std::string strLost =
            FillText(clitext::kLogNotWritten, {ShownArgument(m_options.strLog), m_log.Reason()});
        m_report.Message(strLost);
        Guarded([&] {
            m_strLastMessage = strLost;
            m_record.end.strMessage = strLost;
        });
        if (append == ELogAppend::Interrupted) {
            return StopExitStatus();
        }
        return nExit == kExitSuccess ? kExitLogNotWritten : nExit;
    }

    void TellMessage(const std::string& strMessage) {
        if (!strMessage.empty()) {
            m_report.Message(strMessage);
            m_strLastMessage = strMessage;
        }
    }

    // The versions stay as the run read them.
    void SetEnd(const SRunEnd& end) {
        const SRunEnd versions = m_record.end;
        m_record.end = end;
        m_record.end.strVersionBefore = versions.strVersionBefore;
        m_record.end.strVersionAfter = versions.strVersionAfter;
    }

    void TellEndOnce() {
        if (!m_bEndTold) {
            m_bEndTold = true;
            m_chosen.Report().End(m_record.end);
        }
    }

    // On the thread that took the second signal, while the run's thread may be anywhere, even
    // waiting for the log's lock: what the run had come to, as its record and its end, each
    // unless the run's own is already out.
    void SayLastWords() {
        const std::lock_guard lock(m_mutex);
        if (m_bEndTold) {
            return;
        }
        if (m_record.ePhase != EUpdatePhase::Recording) {
            const std::string strText = EndedAtOnceText(m_record.ePhase);
            m_chosen.Report().Message(strText);
            const int64_t nRunMs = m_record.ePhase == EUpdatePhase::Waiting ? 0 : ClockMs();
            SetEnd(EndOf(StopExitStatus(), nRunMs, strText));
        }
        if (m_log.IsOpen()) {
            m_log.AppendAtOnce(Record());
        }
        TellEndOnce();
    }

    int64_t ClockMs() const { return int64_t(TickCountMs() - m_nClockStartMs); }

    template <typename FChange>
    void Guarded(const FChange& change) {
        const std::lock_guard lock(m_mutex);
        change();
    }

    SRunRecord Record() const {
        SRunRecord record;
        record.time = std::chrono::system_clock::now();
        record.strPort = m_record.strPort;
        record.strLocation = m_record.strLocation;
        record.strFamily = std::string(m_options.pFamily->cliName);
        record.strFile = ShownArgument(CleanAbsoluteName(m_options.strFile));
        record.strSha256 = m_record.strSha256.empty() ? m_file.Sha256Hex() : m_record.strSha256;
        record.strVersionBefore = m_record.end.strVersionBefore;
        record.strVersionAfter = m_record.end.strVersionAfter;
        record.strResult = m_record.end.strResult;
        record.dSeconds = m_record.end.dSeconds;
        return record;
    }

    const SCliOptions& m_options;
    CConsoleOutput& m_output;
    CChosenReport m_chosen;
    // Guards the report, the record and the clock against the last words.
    std::mutex m_mutex;
    CGuardedReport m_report;
    CRunLog m_log;
    CUpdateFile m_file;
    // When the run's clock started, on the monotonic clock.
    uint32_t m_nClockStartMs = 0;
    SUpdateRecord m_record;
    std::string m_strLastMessage;
    bool m_bEndTold = false;
};

// A device that discovery lists under two names is updated once.
std::vector<std::string> SeveralPorts(const SCliOptions& options) {
    if (!options.bAll) {
        return options.ports;
    }
    return PortsOfDistinctDevices(FamilyPortNames(*options.pFamily, PresentDevices()));
}

}  // namespace

int RunCliCommand(const SCliOptions& options, CConsoleOutput& output) {
    UseGivenPort(options);
    switch (options.command) {
        case ECliCommand::List:
            return RunList(options, output);
        case ECliCommand::Version:
            return RunVersion(options, output);
        case ECliCommand::Update:
            if (options.RunsOnSeveralDevices()) {
                return RunOnSeveralDevices(options, SeveralPorts(options), output);
            }
            return CUpdateCommand(options, output).Run();
        case ECliCommand::Check:
            return RunCheck(options, output);
    }
    return kExitUsage;
}

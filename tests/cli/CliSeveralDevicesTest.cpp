// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "CliProcess.h"
#include "Fifo.h"
#include "JsonLines.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"
#include "QtText.h"
#include "SignalTaken.h"

namespace {

// Runs the update program as its own process against ESC devices simulated in the test process,
// and judges it from both ends: by output, exit status and log, and by the frames each device
// recorded. SetUp writes the firmware file and keeps its frames as the expected data; StartDevices
// has to follow, since it fills the port names that arguments and table checks use. Tests of a
// finished run call RunCli; those that send signals drive a QProcess and poll its output for the
// right moment. A fatal assertion leaves just the helper it stands in, so callers ask
// HasFatalFailure before going on.
constexpr int kExitSuccess = 0;
// Expected as soon as one device fails, even when the others succeed, and when an update is
// refused for a reason other than the form of the command line.
constexpr int kExitMessage = 1;
constexpr int kExitUsage = 2;
// 128 plus 2, the number of SIGINT, as a shell reports it. For other signals the tests expect the
// same sum, such as 143 for SIGTERM.
constexpr int kExitInterrupted = 130;
constexpr int kFrameCount = 24;
// Upper limit of a wait on the program, 60 seconds. The polling loops measure it on one clock
// started with the program and so share it, while each waitForFinished gets the full time anew.
constexpr int kProcessMs = 60000;

using CFrames = std::vector<std::vector<uint8_t>>;

// Empty parts are dropped, so the newline at the end of the output adds no line and blank lines do
// not count: "a\n\nb\n" gives two lines.
QStringList Lines(const QString& strText) {
    return strText.split(u'\n', Qt::SkipEmptyParts);
}

// The table's row of a port: its cells split at runs of two blanks.
QStringList TableRow(const QString& strOut, const QString& strPort) {
    for (const QString& strLine : Lines(strOut)) {
        // The blank after the port keeps "/dev/pts/1" from matching the row of "/dev/pts/10", and
        // passes over progress lines, which have a colon there.
        if (strLine.startsWith(strPort + u' ')) {
            // A single blank stays inside its cell: "/dev/pts/7  01.02.0A.05  01.02.0A.06  success
            // 3 s" gives five cells, the last of them "3 s".
            return strLine.split(QRegularExpression("  +"));
        }
    }
    // A missing row is an empty list. Callers check the size before they index, or read with
    // value(), which gives an empty string past the end, so the test fails without an access out
    // of range.
    return {};
}

// Keeps the bytes in the order recorded and drops the try numbers, so that one comparison with the
// expected frames finds a lost, changed, swapped or foreign frame.
CFrames FramesReceived(const CDeviceSimulator& sim) {
    CFrames frames;
    for (const SFrameRecord& record : sim.Frames()) {
        frames.push_back(record.abyBytes);
    }
    return frames;
}

// A shell with only its three standard streams open (whatever the test runner leaves open), its
// open-file limit lowered to %1, that runs the program.
const QString kUnderOpenFileLimit = QStringLiteral(
    "for fd in /proc/$$/fd/*; do n=${fd##*/}; [ \"$n\" -gt 2 ] && eval \"exec $n>&-\"; done; "
    "ulimit -n %1 && exec \"$0\" \"$@\"");

// Simulated ESC devices in this process, all in one device list, so that the test sees every
// frame each of them got.
class CliSeveralDevices : public ::testing::Test {
protected:
    // The test framework makes a new fixture for each test, so the folder, the firmware file and
    // the device list are not shared between tests.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // frames is filled by this call along with the bytes returned; it is what the devices'
        // records are compared with later.
        fileBytes = KycOfFrames(kFrameCount, 8, frames);
        // The data is sure to be on disk once file is destroyed at the end of this function,
        // before a test can start the program.
        file.write(fileBytes);
    }

    // Starts one device for each plan, in order, so that plans, devices and ports share their
    // indexes: the fault in plans[1] shows at devices[1] and ports[1]. An empty plan {} adds no
    // fault.
    void StartDevices(const std::vector<SFaultPlan>& plans) {
        for (const SFaultPlan& plan : plans) {
            devices.push_back(StartListedEscDevice(ListFile(), plan));
            // Has to stand before the pointer is used for the port name below. On failure ports is
            // one shorter than devices, and the caller must stop.
            ASSERT_TRUE(devices.back());
            ports.append(PortShown(QString::fromStdString(devices.back()->SlavePath())));
        }
    }

    // The port names as discovery gives them: the output names each by its device path.
    QStringList PortArguments() const {
        QStringList args;
        for (const auto& device : devices) {
            // The option is repeated for each device, so three devices give six arguments.
            args << "--port" << PortArgument(QString::fromStdString(device->SlavePath()));
        }
        return args;
    }

    QStringList UpdateArguments() const {
        // Names no port, so that a test can add PortArguments() or --all, which the program does
        // not take together.
        return {"update", "--family", "esc", "--file", PathArgument(FilePath()), "--wait", "5"};
    }

    // Equal bytes show that the file arrived complete and in order; a try number of 0 on each
    // frame shows besides that none had to be sent again. A second update of the same device would
    // fail the first check, as the frames would be there twice.
    void ExpectWholeFileOn(const CDeviceSimulator& sim) const {
        EXPECT_EQ(FramesReceived(sim), frames);
        for (const SFrameRecord& record : sim.Frames()) {
            EXPECT_EQ(record.nTry, 0);
        }
    }

    QString FilePath() const { return dir.filePath("firmware.kyc"); }
    QString ListFile() const { return dir.filePath("devices.list"); }
    QString LogPath() const { return dir.filePath("runs.jsonl"); }

    // Declared first and so destroyed last: the devices are gone before the folder with their list
    // is removed.
    QTemporaryDir dir;
    QByteArray fileBytes;
    CFrames frames;
    std::vector<std::unique_ptr<CDeviceSimulator>> devices;
    // As the output names them.
    QStringList ports;
};

// Every device gets the whole file once, nothing of another's; every line names its port, the
// table closes the output, and each run appended its own line to the log behind the earlier one.
TEST_F(CliSeveralDevices, RepeatedPortUpdatesEachDeviceAndLogsEachRun) {
    StartDevices({{}, {}, {}});
    ASSERT_FALSE(HasFatalFailure());
    {
        // The inner block closes the file before the program opens it, so the earlier line is
        // complete on disk when the runs append theirs.
        QFile log(LogPath());
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("{\"earlier\":\"run\"}\n");
    }
    const SCliResult result =
        RunCli(UpdateArguments() + PortArguments() + QStringList{"--log", PathArgument(LogPath())},
               ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    for (const auto& device : devices) {
        ExpectWholeFileOn(*device);
    }

    const QStringList lines = Lines(result.strOut);
    ASSERT_GE(lines.size(), 4);
    // The last four lines are the heading and a row for each of the three ports. What stands
    // before them has to be output of a run.
    const QStringList table = lines.mid(lines.size() - 4);
    EXPECT_TRUE(table[0].startsWith("port ")) << DescribeResult(result);
    for (const QString& strLine : lines.mid(0, lines.size() - 4)) {
        EXPECT_TRUE(std::any_of(ports.begin(), ports.end(), [&](const QString& strPort) {
            // Colon and blank mark a line of a run; a table row has blanks right after the port
            // and would not match.
            return strLine.startsWith(strPort + ": ");
        })) << strLine.toStdString();
    }
    for (const QString& strPort : ports) {
        SCOPED_TRACE(strPort.toStdString());
        EXPECT_TRUE(lines.contains(strPort + ": Transferring.. 100%")) << DescribeResult(result);
        const QStringList row = TableRow(result.strOut, strPort);
        // Port, version before, version after, result and time make five cells; a failed run has
        // its message as a sixth. The size has to be right before row[4] is read.
        ASSERT_EQ(row.size(), 5) << DescribeResult(result);
        EXPECT_EQ(row.mid(1, 3), QStringList({"01.02.0A.05", "01.02.0A.06", "success"}));
        EXPECT_TRUE(row[4].endsWith(" s"));
    }

    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList logLines = Lines(QString::fromUtf8(log.readAll()));
    // The earlier line and one for each of the three runs. The check also keeps logLines[0] within
    // range.
    ASSERT_EQ(logLines.size(), 4);
    EXPECT_EQ(logLines[0], "{\"earlier\":\"run\"}");
    QStringList loggedPorts;
    // Taken from the bytes in memory, not from the log or the program, so it is an independent
    // value for the file that was sent.
    const QString strSha256 =
        QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex();
    // mid(1) leaves out the earlier line, which has none of the fields checked here.
    for (const QJsonObject& entry : JsonLines(logLines.mid(1).join(u'\n'))) {
        loggedPorts.append(entry.value("port").toString());
        EXPECT_EQ(entry.value("family").toString(), "esc");
        EXPECT_EQ(entry.value("file").toString(), PathArgument(FilePath()));
        EXPECT_EQ(entry.value("sha256").toString(), strSha256);
        EXPECT_EQ(entry.value("version_before").toString(), "01.02.0A.05");
        EXPECT_EQ(entry.value("version_after").toString(), "01.02.0A.06");
        EXPECT_EQ(entry.value("result").toString(), "success");
        EXPECT_GT(entry.value("duration").toDouble(), 0);
        EXPECT_TRUE(entry.value("time").toString().endsWith(u'Z'));
    }
    // The runs may end in any order, and so may their lines. Sorting both lists takes the order
    // out of the comparison but still shows a port that is missing or logged twice.
    loggedPorts.sort();
    QStringList sortedPorts = ports;
    sortedPorts.sort();
    EXPECT_EQ(loggedPorts, sortedPorts);
}

// --all takes every device the family's discovery lists; with --json the output is each
// device's events, then the summary.
TEST_F(CliSeveralDevices, AllWithJsonPassesEveryRunsEventsThenTheSummary) {
    StartDevices({{}, {}});
    ASSERT_FALSE(HasFatalFailure());
    const SCliResult result =
        RunCli(UpdateArguments() + QStringList{"--all", "--json"}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    for (const auto& device : devices) {
        ExpectWholeFileOn(*device);
    }
    const std::vector<QJsonObject> events = JsonLines(result.strOut);
    ASSERT_FALSE(events.empty());
    const QJsonObject summary = events.back();
    EXPECT_EQ(summary.value("event").toString(), "summary");
    EXPECT_EQ(summary.value("exit").toInt(), kExitSuccess);
    EXPECT_EQ(summary.value("succeeded").toInt(), 2);
    EXPECT_EQ(summary.value("failed").toInt(), 0);
    const QJsonArray runs = summary.value("runs").toArray();
    ASSERT_EQ(runs.size(), 2);
    for (const QString& strPort : ports) {
        SCOPED_TRACE(strPort.toStdString());
        QStringList kinds;
        // Leaves out the last event, the summary. Written as i + 1 < size because size() - 1 would
        // wrap round to a huge number for an empty list.
        for (size_t i = 0; i + 1 < events.size(); ++i) {
            if (events[i].value("port").toString() == strPort) {
                kinds.append(events[i].value("event").toString());
            }
        }
        ASSERT_FALSE(kinds.isEmpty());
        EXPECT_EQ(kinds.front(), "status");
        EXPECT_EQ(kinds.back(), "end");
        // indexOf gives -1 for a kind that never came, so a missing version event fails here and a
        // missing progress event fails the next check.
        EXPECT_LT(kinds.indexOf("attached"), kinds.indexOf("version"));
        EXPECT_LT(kinds.indexOf("version"), kinds.indexOf("progress"));
        // Together with the check of the last kind this shows that nothing of this port follows
        // its one end event.
        EXPECT_EQ(kinds.count("end"), 1);
        // Looked up by port, so the summary may list the runs in any order.
        EXPECT_TRUE(std::any_of(runs.begin(), runs.end(), [&](const QJsonValue& run) {
            return run.toObject().value("port").toString() == strPort &&
                   run.toObject().value("result").toString() == "success" &&
                   run.toObject().value("version_after").toString() == "01.02.0A.06";
        }));
    }
}

TEST_F(CliSeveralDevices, QuietLeavesTheTableAlone) {
    StartDevices({{}, {}});
    ASSERT_FALSE(HasFatalFailure());
    const SCliResult result =
        RunCli(UpdateArguments() + PortArguments() + QStringList{"--quiet"}, ListFile());
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    const QStringList lines = Lines(result.strOut);
    // The heading and two rows: a single progress line of either run would make the count wrong.
    ASSERT_EQ(lines.size(), 3) << DescribeResult(result);
    EXPECT_TRUE(lines[0].startsWith("port "));
    EXPECT_EQ(TableRow(result.strOut, ports[0]).value(3), "success");
    EXPECT_EQ(TableRow(result.strOut, ports[1]).value(3), "success");
}

// A device listed again under a link to its port is one device: updated once, one row.
TEST_F(CliSeveralDevices, AllUpdatesADeviceListedTwiceOnce) {
    StartDevices({{}, {}});
    ASSERT_FALSE(HasFatalFailure());
    // The blank in the name puts a blank into the path of the list entry as well.
    const QString strLink = dir.filePath("first adapter");
    ASSERT_TRUE(QFile::link(ports[0], strLink));
    {
        QFile list(ListFile());
        ASSERT_TRUE(list.open(QIODevice::ReadOnly));
        const QByteArray entries = list.readAll();
        // Takes the first line with its newline: in "ab\ncd\n" the newline is at 2, so left(3)
        // gives "ab\n". The appended copy is then a complete line too.
        const QByteArray firstEntry = entries.left(entries.indexOf('\n') + 1);
        // Without the port in this form the replacement below would change nothing, and the test
        // would list the same path twice instead of a link to it.
        ASSERT_TRUE(firstEntry.contains("(COM:" + ports[0].toUtf8() + ")")) << entries.data();
        // QFile refuses to open a file object that is still open, so it is closed before the
        // change from reading to appending.
        list.close();
        ASSERT_TRUE(list.open(QIODevice::Append));
        // replace() changes the array it is called on, so it works on a copy of the constant
        // entry.
        list.write(QByteArray(firstEntry).replace(ports[0].toUtf8(), strLink.toUtf8()));
    }
    const SCliResult result =
        RunCli(UpdateArguments() + QStringList{"--all", "--quiet"}, ListFile());
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    ExpectWholeFileOn(*devices[0]);
    ExpectWholeFileOn(*devices[1]);
    const QStringList lines = Lines(result.strOut);
    // The heading and two rows, although the list now has three entries.
    ASSERT_EQ(lines.size(), 3) << DescribeResult(result);
    EXPECT_EQ(TableRow(result.strOut, ports[0]).value(3), "success");
    EXPECT_EQ(TableRow(result.strOut, ports[1]).value(3), "success");
}

// Named twice, by its path and by the mark or a link: refused before anything is sent.
TEST_F(CliSeveralDevices, PortsThatNameOneDeviceAreAUsageError) {
    StartDevices({{}});
    ASSERT_FALSE(HasFatalFailure());
    const QString strLink = dir.filePath("adapter");
    ASSERT_TRUE(QFile::link(ports[0], strLink));
    // Each spelling is tried in its own run against the same device, with the plain path always
    // given first.
    for (const QString& strOther : {devices[0]->PortName(), strLink}) {
        SCOPED_TRACE(strOther.toStdString());
        const SCliResult result = RunCli(
            UpdateArguments() + QStringList{"--port", ports[0], "--port", strOther}, ListFile());
        EXPECT_EQ(result.nExitCode, kExitUsage);
        // Both names must come back as they were typed, not resolved to the common device, so the
        // user can find them in the command line.
        EXPECT_EQ(result.strErr,
                  QStringLiteral("kelvoran-update-cli: --port '%1' and '%2' name the same device "
                                 "(see --help)\n")
                      .arg(ports[0], strOther));
        EXPECT_EQ(result.strOut, "");
    }
    // Checked after both runs, as the records add up: neither may have sent a frame.
    EXPECT_TRUE(devices[0]->Frames().empty());
}

// One way for a device to fail. pName becomes part of the test's name, fault goes into the
// device's plan, and pMessage is expected both on standard error and in the table.
struct SFailingDevice {
    const char* pName;
    SStepFault fault;
    const char* pMessage;
};

class CliOneDeviceFails : public CliSeveralDevices,
                          public ::testing::WithParamInterface<SFailingDevice> {};

// The others go on to their end untouched; the exit status and the table name the one that failed.
TEST_P(CliOneDeviceFails, TheOthersSucceedAndTheTableNamesIt) {
    SFaultPlan failing;
    failing.Add(GetParam().fault);
    // The failing device stands in the middle, so there is a healthy one before it and one after
    // it to show that neither is affected.
    StartDevices({{}, failing, {}});
    ASSERT_FALSE(HasFatalFailure());
    const SCliResult result = RunCli(UpdateArguments() + PortArguments(), ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    ExpectWholeFileOn(*devices[0]);
    ExpectWholeFileOn(*devices[2]);
    EXPECT_LT(devices[1]->Frames().size(), frames.size() + 4);
    // Counts whole lines equal to port and message, so the error must be reported exactly once and
    // with nothing added.
    EXPECT_EQ(Lines(result.strErr).count(ports[1] + ": " + GetParam().pMessage), 1)
        << DescribeResult(result);
    const QStringList failedRow = TableRow(result.strOut, ports[1]);
    // The sixth cell is the message. It stays in one piece because its words are parted by single
    // blanks.
    ASSERT_EQ(failedRow.size(), 6) << DescribeResult(result);
    EXPECT_EQ(failedRow[1], "01.02.0A.05");
    // The table has a dash where no version was read after the update; the version before is still
    // shown.
    EXPECT_EQ(failedRow[2], "-");
    EXPECT_EQ(failedRow[3], "failure");
    EXPECT_EQ(failedRow[5], GetParam().pMessage);
    for (const QString& strPort : {ports[0], ports[2]}) {
        EXPECT_EQ(TableRow(result.strOut, strPort).value(3), "success") << DescribeResult(result);
    }
}

// Test names may hold just letters, digits and underscores and must differ within the suite, so a
// new case needs a pName that keeps to this.
std::string FailingName(const ::testing::TestParamInfo<SFailingDevice>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(
    FaultOrUnplug, CliOneDeviceFails,
    ::testing::Values(SFailingDevice{"FrameNeverAcknowledged", SFaultPlan::NakFrame(5, 100),
                                     "Update Error: repeat Data transfer over four time!"},
                      SFailingDevice{"VanishesMidRun", SFaultPlan::UnplugAt(ESimStep::Frame, 5),
                                     "Update Error: Data transfer error!"}),
    FailingName);

// Slow devices and the program updating them, once every run has begun its transfer.
class CliSeveralInterrupted : public CliSeveralDevices {
protected:
    // The delay holds the transfer open long enough for a signal to land in it: 24 frames at 200
    // ms take about 4.8 seconds, at 1500 ms about 36. On return the program is still expected to
    // run, and the caller should send its signal without delay.
    void StartUntilEveryRunTransfers(int nAckDelayMs, const QStringList& extraArgs = {}) {
        SFaultPlan slow;
        slow.Add(SFaultPlan::DelayAt(ESimStep::Frame, nAckDelayMs, SStepFault::kAlways));
        StartDevices({slow, slow});
        ASSERT_FALSE(HasFatalFailure());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Set by hand because RunCli, which sets it otherwise, returns only after the program has
        // ended, too late for a signal.
        environment.insert("KELVORAN_DEVICE_LIST", ListFile());
        cli.setProcessEnvironment(environment);
        cli.start(kCliProgram, UpdateArguments() + PortArguments() + extraArgs);
        clock.start();
        // Ends when all runs transfer, when time is up or when the program has ended early; the
        // assertion below tells the first case from the other two and prints what was read.
        while (!EveryRunTransfers() && clock.elapsed() < kProcessMs &&
               cli.state() != QProcess::NotRunning) {
            cli.waitForReadyRead(100);
            strOut += QString::fromUtf8(cli.readAllStandardOutput());
        }
        ASSERT_TRUE(EveryRunTransfers()) << strOut.toStdString();
    }

    // Searches all the text collected so far, so a line that arrived in two reads is still found.
    // ports must be filled first, as all_of is true for an empty list.
    bool EveryRunTransfers() const {
        return std::all_of(ports.begin(), ports.end(), [this](const QString& strPort) {
            return strOut.contains(strPort + ": Transferring");
        });
    }

    // Goes to one process and not to its group, so the runs learn of it just if the program passes
    // it on.
    void Interrupt() { ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), SIGINT), 0); }

    bool WaitForError(const QString& strText) {
        while (!strErr.contains(strText) && clock.elapsed() < kProcessMs &&
               cli.state() != QProcess::NotRunning) {
            // This waits on the current read channel, which is standard output by default. The
            // limit of 100 ms is therefore what makes text on standard error noticed soon.
            cli.waitForReadyRead(100);
            strErr += QString::fromUtf8(cli.readAllStandardError());
        }
        return strErr.contains(strText);
    }

    // For an end by SIGINT alone, as it expects status 130. The table is printed last, so the rest
    // of standard output is read after the program has finished; a caller that needs the rest of
    // standard error reads it itself.
    void WaitForTheEnd() {
        ASSERT_TRUE(cli.waitForFinished(kProcessMs));
        strOut += QString::fromUtf8(cli.readAllStandardOutput());
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), kExitInterrupted);
    }

    // Destroyed before the devices of the base class, and its destructor kills a program that
    // still runs, so a failed test leaves none behind.
    QProcess cli;
    QString strOut;
    QString strErr;
    // Started with the program; the waiting loops measure their limit on it, so they must not run
    // before StartUntilEveryRunTransfers.
    QElapsedTimer clock;
};

// Ctrl+C reaches the program alone at a terminal: it passes it on to every run, each stops after
// its frame in flight, and the program ends with 130 once all have.
TEST_F(CliSeveralInterrupted, CtrlCInterruptsEveryRun) {
    StartUntilEveryRunTransfers(200);
    ASSERT_FALSE(HasFatalFailure());
    Interrupt();
    WaitForTheEnd();
    strErr += QString::fromUtf8(cli.readAllStandardError());
    for (size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(ports[int(i)].toStdString());
        EXPECT_EQ(TableRow(strOut, ports[int(i)]).value(3), "interrupted") << strOut.toStdString();
        EXPECT_TRUE(strErr.contains(ports[int(i)] + ": Interrupted: the update stopped"))
            << strErr.toStdString();
        const CFrames received = FramesReceived(*devices[i]);
        // Fatal because the next line steps received.size() frames into the expected list and
        // would run past its end if more had arrived.
        ASSERT_LT(received.size(), frames.size());
        // The frames that arrived have to be the first ones of the file: after five frames they
        // equal frames 0 to 4, with none left out or changed.
        EXPECT_EQ(received, CFrames(frames.begin(), frames.begin() + received.size()));
    }
}

// The pids of the program's processes for its devices.
QList<qint64> ChildPids(qint64 nPid) {
    // The kernel lists here the children started by the process's main thread. The list is there
    // just while the process lives, so it has to be read before a signal ends it.
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(nPid));
    QList<qint64> pids;
    if (children.open(QIODevice::ReadOnly)) {
        for (const QByteArray& word : children.readAll().split(' ')) {
            // The list ends in a blank, so "812 813 " splits into two pids and an empty word,
            // which would otherwise become pid 0.
            if (!word.trimmed().isEmpty()) {
                pids.append(word.trimmed().toLongLong());
            }
        }
    }
    // Empty when the file could not be opened; the callers expect exactly two pids and stop there.
    return pids;
}

// The second Ctrl+C does not wait for the frames in flight: every run ends at once, and tells
// so, with the versions it had read.
TEST_F(CliSeveralInterrupted, SecondCtrlCEndsEveryRunAtOnce) {
    // With 1500 ms for each answer the second signal arrives while a frame is still waiting, so
    // ending at once differs from stopping after the frame.
    StartUntilEveryRunTransfers(1500);
    ASSERT_FALSE(HasFatalFailure());
    const QList<qint64> children = ChildPids(cli.processId());
    ASSERT_EQ(children.size(), 2);
    Interrupt();
    // The line shows that the program has handled the first signal; one sent before that might not
    // count as the second.
    ASSERT_TRUE(WaitForError("Stopping every run after its frame in flight"));
    for (qint64 nChild : children) {
        // A signal that is still pending is not queued a second time. Each run must have taken the
        // first SIGINT, or the next one would merge with it and be lost.
        ASSERT_TRUE(WaitUntilSignalTaken(nChild, SIGINT));
    }
    Interrupt();
    WaitForTheEnd();
    for (const QString& strPort : ports) {
        const QStringList row = TableRow(strOut, strPort);
        EXPECT_EQ(row.value(1), "01.02.0A.05") << strOut.toStdString();
        EXPECT_EQ(row.value(3), "interrupted") << strOut.toStdString();
        EXPECT_EQ(row.value(5),
                  "Interrupted again: the program ended at once, in the middle of the update; the "
                  "device needs a complete update.");
    }
    for (const auto& device : devices) {
        EXPECT_LT(device->Frames().size(), frames.size());
    }
}

// A process that has ended but was not yet collected by its parent keeps its entry in state Z, so
// that counts as gone too.
bool IsGone(qint64 nPid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(nPid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray text = stat.readAll();
    // The text reads like "812 (name) S 1 ...". The name may hold brackets itself, so the last one
    // is sought, and 2 further on stands the state letter. Should the process vanish before the
    // read, the text is empty and the answer is false until the next call.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

class CliSeveralStopped : public CliSeveralInterrupted, public ::testing::WithParamInterface<int> {
protected:
    // The runs are children of the program, not of the test, so they cannot be waited for directly
    // and are polled every 10 ms instead.
    bool WaitUntilGone(const QList<qint64>& pids) {
        while (!std::all_of(pids.begin(), pids.end(), IsGone) && clock.elapsed() < kProcessMs) {
            QThread::msleep(10);
        }
        return std::all_of(pids.begin(), pids.end(), IsGone);
    }
};

// SIGTERM and SIGHUP (a closed terminal) stop every run as Ctrl+C does, and the program ends
// with the shell's status for that signal; a program killed outright takes its runs with it.
// Either way no run goes on updating its device, and each leaves its record.
TEST_P(CliSeveralStopped, EveryRunStopsAfterItsFrameAndLeavesItsRecord) {
    const int nSignal = GetParam();
    StartUntilEveryRunTransfers(200, {"--log", LogPath()});
    ASSERT_FALSE(HasFatalFailure());
    // Read before the signal: once the program is dead, its list of children is gone and the runs
    // could no longer be found.
    const QList<qint64> children = ChildPids(cli.processId());
    ASSERT_EQ(children.size(), 2);

    ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), nSignal), 0);
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    // After SIGKILL the runs can outlive the program for a moment. The frames and the log are
    // judged only after they are gone, when nothing can be added any more.
    ASSERT_TRUE(WaitUntilGone(children));
    strOut += QString::fromUtf8(cli.readAllStandardOutput());
    // SIGKILL cannot be caught, so the program gets no chance to print a table or choose a status,
    // and just the way it ended is checked.
    if (nSignal == SIGKILL) {
        EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    } else {
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        // SIGTERM is 15 and gives 143, SIGHUP is 1 and gives 129.
        EXPECT_EQ(cli.exitCode(), 128 + nSignal);
        for (const QString& strPort : ports) {
            EXPECT_EQ(TableRow(strOut, strPort).value(3), "interrupted") << strOut.toStdString();
        }
    }
    for (const auto& device : devices) {
        const CFrames received = FramesReceived(*device);
        EXPECT_LT(received.size(), frames.size());
        EXPECT_EQ(received, CFrames(frames.begin(), frames.begin() + received.size()));
    }
    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const std::vector<QJsonObject> records = JsonLines(QString::fromUtf8(log.readAll()));
    // Two records are due after SIGKILL as well, when the parent can no longer write: each run has
    // to leave its own.
    ASSERT_EQ(records.size(), 2u);
    for (const QJsonObject& record : records) {
        EXPECT_EQ(record.value("result").toString(), "interrupted");
        EXPECT_EQ(record.value("version_before").toString(), "01.02.0A.05");
    }
}

// Gives "TERM" for SIGTERM. For a number that is no signal the function returns null, from which
// no string may be built, so the suite must hold real signals.
std::string SignalName(const ::testing::TestParamInfo<int>& info) {
    return sigabbrev_np(info.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, CliSeveralStopped, ::testing::Values(SIGTERM, SIGHUP, SIGKILL),
                         SignalName);

// Under a low open-file limit the runs take turns instead of failing; where the limit leaves no
// room for even one run, one line says so before anything starts.
TEST_F(CliSeveralDevices, OpenFileLimitQueuesTheRunsOrRefusesAtTheStart) {
    StartDevices(std::vector<SFaultPlan>(6));
    ASSERT_FALSE(HasFatalFailure());

    // bash -c takes the first argument after the script as $0, here the program, and the rest as
    // $@. The exec in the script then replaces the shell, so the exit status is the program's own.
    const SCliResult queued = RunCli(UpdateArguments() + QStringList{"--all", "--quiet"},
                                     ListFile(), {"bash", "-c", kUnderOpenFileLimit.arg(16)});
    ASSERT_TRUE(queued.bFinished);
    EXPECT_EQ(queued.nExitCode, kExitSuccess) << DescribeResult(queued);
    for (const auto& device : devices) {
        ExpectWholeFileOn(*device);
    }
    for (const QString& strPort : ports) {
        EXPECT_EQ(TableRow(queued.strOut, strPort).value(3), "success") << DescribeResult(queued);
    }

    for (const auto& device : devices) {
        // The first update filled the records; without clearing them the check that nothing was
        // received could not speak for the second.
        device->ClearRecords();
    }
    const SCliResult refused = RunCli(UpdateArguments() + QStringList{"--all"}, ListFile(),
                                      {"bash", "-c", kUnderOpenFileLimit.arg(5)});
    ASSERT_TRUE(refused.bFinished);
    EXPECT_EQ(refused.nExitCode, kExitMessage) << DescribeResult(refused);
    // The 5 is the limit set by the script, so the message has to name the limit the program
    // really runs under.
    EXPECT_TRUE(refused.strErr.startsWith("Too few file descriptors: the limit (ulimit -n) is 5, "))
        << DescribeResult(refused);
    // Six devices are listed, yet the reason comes once and not for each.
    EXPECT_EQ(Lines(refused.strErr).size(), 1) << DescribeResult(refused);
    EXPECT_EQ(refused.strOut, "");
    for (const auto& device : devices) {
        EXPECT_TRUE(device->Received().empty());
    }
}

// Runs that wait for their turn under the open-file limit never start once a stop was asked for.
// Each run holds one descriptor of its parent: more devices than the limit leaves room for.
TEST_F(CliSeveralInterrupted, RunsWaitingTheirTurnNeverStartAfterAStop) {
    constexpr size_t kDevices = 9;
    SFaultPlan slow;
    // At 500 ms a frame, 24 frames take about 12 seconds, so the runs that got a turn still hold
    // it when the signal comes and none of the waiting ones moves up.
    slow.Add(SFaultPlan::DelayAt(ESimStep::Frame, 500, SStepFault::kAlways));
    StartDevices(std::vector<SFaultPlan>(kDevices, slow));
    ASSERT_FALSE(HasFatalFailure());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVORAN_DEVICE_LIST", ListFile());
    cli.setProcessEnvironment(environment);
    // The program is named here because RunCli, which puts it in, is not used. exec keeps the
    // process id, so the signal sent to cli reaches the program and not a shell around it.
    cli.start("bash", QStringList{"-c", kUnderOpenFileLimit.arg(16), kCliProgram} +
                          UpdateArguments() + PortArguments());
    clock.start();
    // Waits for a first transfer and not for all: the runs without a turn cannot begin one while
    // the others hold theirs.
    while (!strOut.contains(": Transferring") && clock.elapsed() < kProcessMs &&
           cli.state() != QProcess::NotRunning) {
        cli.waitForReadyRead(100);
        strOut += QString::fromUtf8(cli.readAllStandardOutput());
    }
    ASSERT_TRUE(strOut.contains(": Transferring")) << strOut.toStdString();
    ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), SIGTERM), 0);
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    strOut += QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 143);
    int nNeverStarted = 0;
    for (size_t i = 0; i < devices.size(); ++i) {
        SCOPED_TRACE(ports[int(i)].toStdString());
        const QStringList row = TableRow(strOut, ports[int(i)]);
        EXPECT_EQ(row.value(3), "interrupted") << strOut.toStdString();
        EXPECT_LT(devices[i]->Frames().size(), frames.size());
        // A device that received no byte was never reached by its run. Its row says just
        // "Interrupted.", as there is no begun update to tell of.
        if (devices[i]->Received().empty()) {
            ++nNeverStarted;
            EXPECT_EQ(row.value(5), "Interrupted.") << strOut.toStdString();
        }
    }
    // Shows that the limit really made runs wait. It is a lower bound, because how many fit
    // depends on the descriptors the program itself holds.
    EXPECT_GE(nNeverStarted, 2) << strOut.toStdString();
}

// One kind of path that cannot serve as a log. The path is made by a function because the folder
// exists only once the test runs; an empty result means it could not be made.
struct SRefusedLog {
    const char* pName;
    // Made in the folder given; the path to give to --log.
    QString (*make)(const QString& strDir);
    const char* pReason;
};

class CliRefusedLog : public CliSeveralDevices,
                      public ::testing::WithParamInterface<std::tuple<SRefusedLog, bool>> {};

// Refused before any run starts: no device is sent a byte, on one device and on several.
TEST_P(CliRefusedLog, EndsWithTheReasonBeforeAnyRun) {
    const auto& [refusal, bSeveral] = GetParam();
    // The parameter chooses between two devices and one, since the refusal has to come on both
    // ways through the program.
    StartDevices(bSeveral ? std::vector<SFaultPlan>{{}, {}} : std::vector<SFaultPlan>{{}});
    ASSERT_FALSE(HasFatalFailure());
    const QString strLog = refusal.make(dir.path());
    ASSERT_FALSE(strLog.isEmpty());
    const SCliResult result =
        RunCli(UpdateArguments() + PortArguments() + QStringList{"--log", strLog}, ListFile());
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    // The whole text is compared: the path as given, the reason and one newline. Two devices must
    // not make it appear twice.
    EXPECT_EQ(result.strErr,
              strLog + ": the log cannot be written: " + QString::fromUtf8(refusal.pReason) + u'\n')
        << DescribeResult(result);
    for (const auto& device : devices) {
        EXPECT_TRUE(device->Received().empty());
    }
}

// Joins both parameters, as in "FifoSeveralDevices"; the kind alone would name two tests alike.
std::string RefusedName(const ::testing::TestParamInfo<std::tuple<SRefusedLog, bool>>& info) {
    return std::string(std::get<0>(info.param).pName) +
           (std::get<1>(info.param) ? "SeveralDevices" : "OneDevice");
}

// Three kinds of path combined with one or several devices give six tests.
INSTANTIATE_TEST_SUITE_P(
    NotARegularFile, CliRefusedLog,
    ::testing::Combine(
        ::testing::Values(SRefusedLog{"Fifo",
                                      [](const QString& strDir) {
                                          // Opening a FIFO for writing normally blocks until
                                          // somebody reads from it, and nobody does here. A
                                          // program that opened it without a look at its type
                                          // would hang instead of giving the reason.
                                          return QStr(MakeFifo(StdStr(strDir + "/fifo")));
                                      },
                                      "not a regular file"},
                          SRefusedLog{"Directory", [](const QString& strDir) { return strDir; },
                                      "Is a directory"},
                          SRefusedLog{"LinkToADevice",
                                      [](const QString& strDir) {
                                          // /dev/null accepts what is written to it, so trying to
                                          // write would not reveal it; the type of the file behind
                                          // the link has to be looked at.
                                          const QString strLink = strDir + "/null-link";
                                          return QFile::link("/dev/null", strLink) ? strLink
                                                                                   : QString();
                                      },
                                      "not a regular file"}),
        ::testing::Bool()),
    RefusedName);

// Another process would get a name of other bytes, which may even name another file: refused
// before any run, whatever lies beside it.
TEST_F(CliSeveralDevices, FileNameThatIsNotUtf8IsRefusedBeforeAnyRun) {
    StartDevices({{}, {}});
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const QByteArray& name :
         {QByteArray("/caf\xe9.kyc"), QByteArray("/caf\xef\xbf\xbd.kyc")}) {
        QFile file(QFile::decodeName(folder + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fileBytes);
    }
    // printf turns the octal \351 into the single byte 0xE9 (3*64 + 5*8 + 1 = 233), which is not
    // valid UTF-8 before a dot. It is made in the shell because a QString argument would not carry
    // such a byte unchanged.
    const QString strScript =
        QStringLiteral("exec \"$0\" \"$@\" --file \"$(printf '%1/caf\\351.kyc')\"").arg(dir.path());
    // Written out because UpdateArguments() brings a --file of its own, while here the script adds
    // that option at the end.
    const SCliResult result = RunCli(QStringList{"update", "--family", "esc"} + PortArguments(),
                                     ListFile(), {"bash", "-c", strScript});
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    // Just the end is compared, since the message begins with the file name, for whose odd byte no
    // fixed spelling is assumed.
    EXPECT_TRUE(result.strErr.endsWith(
        ": several devices at once need a file name in UTF-8; rename the file or update one "
        "device at a time\n"))
        << DescribeResult(result);
    for (const auto& device : devices) {
        EXPECT_TRUE(device->Received().empty());
    }
}

// Starts no device and makes no file: these mistakes have to be found from the arguments alone,
// before a port or a.kyc is looked for.
TEST(CliSeveralDevicesUsage, WrongCombinationsAreUsageErrors) {
    struct SCase {
        QStringList args;
        const char* pProblem;
    };
    const QStringList update{"update", "--family", "esc", "--file", "a.kyc"};
    // A second --port is wrong for version whatever it names, while update takes several and
    // refuses just a repeated one, even with COM4 between the two COM3. The last case gives an
    // empty value in the form with an equals sign.
    const SCase cases[] = {
        {update + QStringList{"--all", "--port", "COM3"}, "--all and --port do not go together"},
        {{"list", "--all"}, "--all does not apply to list"},
        {{"version", "--family", "esc", "--all"}, "--all does not apply to version"},
        {{"version", "--family", "esc", "--port", "COM3", "--port", "COM4"}, "--port given twice"},
        {update + QStringList{"--port", "COM3", "--port", "COM4", "--port", "COM3"},
         "--port 'COM3' given twice"},
        {update + QStringList{"--json", "--quiet"}, "--json and --quiet do not go together"},
        {{"list", "--json", "--quiet"}, "--json and --quiet do not go together"},
        {{"version", "--family", "esc", "--log", "runs.jsonl"}, "--log does not apply to version"},
        {update + QStringList{"--log"}, "--log needs a value"},
        {update + QStringList{"--port", "COM3", "--port="}, "--port needs a value"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const SCliResult result = RunCli(c.args, QString());
        EXPECT_EQ(result.nExitCode, kExitUsage);
        // Compares the complete text, so a mistake has to give one line and no further message.
        EXPECT_EQ(result.strErr, QStringLiteral("kelvoran-update-cli: %1 (see --help)\n")
                                     .arg(QString::fromUtf8(c.pProblem)));
        EXPECT_EQ(result.strOut, "");
    }
}

// The list file is named but never made, so --all finds nothing to update. The command line itself
// is correct, hence the status for a message and not the one for wrong usage.
TEST(CliSeveralDevicesUsage, AllWithoutADeviceSaysSo) {
    QTemporaryDir dir;
    const SCliResult result = RunCli({"update", "--family", "zoke", "--file", "a.upd", "--all"},
                                     dir.filePath("no-devices.list"));
    EXPECT_EQ(result.nExitCode, kExitMessage);
    EXPECT_EQ(result.strErr, "USB Connection Error!\n");
    EXPECT_EQ(result.strOut, "");
}

}  // namespace

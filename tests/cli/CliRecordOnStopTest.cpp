// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

#include "CDeviceSimulator.h"
#include "CliProcess.h"
#include "JsonLines.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"
#include "SignalTaken.h"

namespace {

constexpr int kProcessMs = 60000;
constexpr int kFrameCount = 30;
const QString kOrniiiFile = QStringLiteral(KELVORAN_FIXTURES_DIR "/orniii/two-hundred-records.upd");
const QString kEndedAtOnce = QStringLiteral(
    "Interrupted again: the program ended at once, in the middle of the update; the device needs "
    "a complete update.");

// One update with --json and --log, stopped by signals from the test: however it ends, the run
// that started leaves its end event and its record.
class CliRecordOnStop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void StartEscDevice(const SFaultPlan& plan) {
        QFile file(KycPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KycOfFrames(kFrameCount, 8, frames));
        file.close();
        sim = StartListedEscDevice(ListFile(), plan);
        ASSERT_TRUE(sim);
    }

    void StartUpdate(const QString& strFamily, const QString& strFile) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KELVORAN_DEVICE_LIST", ListFile());
        cli.setProcessEnvironment(environment);
        cli.start(kCliProgram, {"update", "--family", strFamily, "--file", strFile, "--json",
                                "--wait", "30", "--log", LogPath()});
        clock.start();
    }

    // Reads the events until one fits.
    bool WaitForEvent(const std::function<bool(const QJsonObject&)>& bFits) {
        for (size_t nSeen = 0; clock.elapsed() < kProcessMs;) {
            for (; nSeen < events.size(); ++nSeen) {
                if (bFits(events[nSeen])) {
                    return true;
                }
            }
            if (cli.state() == QProcess::NotRunning) {
                return false;
            }
            cli.waitForReadyRead(100);
            ReadEvents();
        }
        return false;
    }

    void ReadEvents() {
        strOut += QString::fromUtf8(cli.readAllStandardOutput());
        const qsizetype nEnd = strOut.lastIndexOf(u'\n') + 1;
        for (const QJsonObject& event : JsonLines(strOut.left(nEnd))) {
            events.push_back(event);
        }
        strOut.remove(0, nEnd);
    }

    void Signal(int nSignal) { ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), nSignal), 0); }

    // The second Ctrl+C, once the first is taken.
    void InterruptTwice() {
        Signal(SIGINT);
        ASSERT_TRUE(WaitUntilSignalTaken(cli.processId(), SIGINT));
        Signal(SIGINT);
    }

    void WaitForTheEnd() {
        ASSERT_TRUE(cli.waitForFinished(kProcessMs));
        ReadEvents();
    }

    void ExpectEndedByTheSecondCtrlC() {
        EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(cli.exitCode(), SIGINT);
    }

    // The one end event, the last line.
    QJsonObject End() const {
        EXPECT_FALSE(events.empty());
        const int nEnds = int(std::count_if(events.begin(), events.end(), [](const QJsonObject& e) {
            return e.value("event").toString() == "end";
        }));
        EXPECT_EQ(nEnds, 1);
        return events.empty() ? QJsonObject() : events.back();
    }

    // The one record in the log.
    QJsonObject Record() const {
        QFile log(LogPath());
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        const std::vector<QJsonObject> records = JsonLines(QString::fromUtf8(log.readAll()));
        EXPECT_EQ(records.size(), 1u);
        return records.empty() ? QJsonObject() : records.front();
    }

    void ExpectInterruptedWith(const QString& strMessage) const {
        const QJsonObject end = End();
        EXPECT_EQ(end.value("event").toString(), "end");
        EXPECT_EQ(end.value("result").toString(), "interrupted");
        EXPECT_EQ(end.value("message").toString(), strMessage);
        EXPECT_EQ(end.value("version_before").toString(), "01.02.0A.05");
        const QJsonObject record = Record();
        EXPECT_EQ(record.value("result").toString(), "interrupted");
        EXPECT_EQ(record.value("version_before").toString(), "01.02.0A.05");
        EXPECT_TRUE(record.value("version_after").isNull());
    }

    void ExpectFramesAPrefix() const {
        std::vector<std::vector<uint8_t>> received;
        for (const SFrameRecord& record : sim->Frames()) {
            received.push_back(record.abyBytes);
        }
        ASSERT_LT(received.size(), frames.size());
        EXPECT_EQ(received, std::vector<std::vector<uint8_t>>(
                                frames.begin(), frames.begin() + std::ptrdiff_t(received.size())));
    }

    static bool IsProgress(const QJsonObject& event) {
        return event.value("event").toString() == "progress";
    }

    QString KycPath() const { return dir.filePath("firmware.kyc"); }
    QString ListFile() const { return dir.filePath("devices.list"); }
    QString LogPath() const { return dir.filePath("runs.jsonl"); }

    QTemporaryDir dir;
    std::vector<std::vector<uint8_t>> frames;
    std::unique_ptr<CDeviceSimulator> sim;
    QProcess cli;
    QElapsedTimer clock;
    QString strOut;
    std::vector<QJsonObject> events;
};

class CliStopSignal : public CliRecordOnStop, public ::testing::WithParamInterface<int> {};

// SIGTERM and SIGHUP (the terminal closed) stop the update as Ctrl+C does, after the frame in
// flight, and the program ends with the shell's status for that signal.
TEST_P(CliStopSignal, StopsAfterTheFrameInFlightWithTheSignalsStatus) {
    SFaultPlan slow;
    slow.Add(SFaultPlan::DelayAt(ESimStep::Frame, 300, SStepFault::kAlways));
    StartEscDevice(slow);
    ASSERT_FALSE(HasFatalFailure());
    StartUpdate("esc", KycPath());
    ASSERT_TRUE(WaitForEvent(IsProgress));
    Signal(GetParam());
    WaitForTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 128 + GetParam());
    EXPECT_EQ(End().value("exit").toInt(), 128 + GetParam());
    ExpectInterruptedWith(
        "Interrupted: the update stopped after the frame in flight, the port is closed; the "
        "device needs a complete update.");
    ExpectFramesAPrefix();
}

std::string SignalName(const ::testing::TestParamInfo<int>& info) {
    return sigabbrev_np(info.param);
}

INSTANTIATE_TEST_SUITE_P(Signals, CliStopSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         SignalName);

TEST_F(CliRecordOnStop, SecondCtrlCInTheMiddleOfAFrameLeavesTheRecordAndTheEnd) {
    SFaultPlan slow;
    slow.Add(SFaultPlan::DelayAt(ESimStep::Frame, 1500, SStepFault::kAlways));
    StartEscDevice(slow);
    ASSERT_FALSE(HasFatalFailure());
    StartUpdate("esc", KycPath());
    ASSERT_TRUE(WaitForEvent(IsProgress));
    InterruptTwice();
    WaitForTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    ExpectEndedByTheSecondCtrlC();
    ExpectInterruptedWith(kEndedAtOnce);
    ExpectFramesAPrefix();
}

// The device that restarts into repair mode stays away longer than the wait for it.
TEST_F(CliRecordOnStop, CtrlCDuringTheRepairModeWaitLeavesTheRecordAndTheEnd) {
    for (const bool bTwice : {false, true}) {
        SCOPED_TRACE(bTwice ? "twice" : "once");
        SSimOptions options;
        options.eFamily = ESimFamily::Orniii;
        options.strListFile = ListFile();
        options.nReenumerateDelayMs = kProcessMs;
        CDeviceSimulator orniii(options);
        ASSERT_TRUE(orniii.Start());
        QFile::remove(LogPath());
        events.clear();
        StartUpdate("orniii", kOrniiiFile);
        ASSERT_TRUE(WaitForEvent(
            [](const QJsonObject& event) { return event.value("event").toString() == "version"; }));
        ASSERT_TRUE(orniii.WaitForPresent(false, kProcessMs));
        if (bTwice) {
            InterruptTwice();
        } else {
            Signal(SIGINT);
        }
        WaitForTheEnd();
        ASSERT_FALSE(HasFatalFailure());
        if (bTwice) {
            ExpectEndedByTheSecondCtrlC();
            ExpectInterruptedWith(kEndedAtOnce);
        } else {
            EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(cli.exitCode(), 130);
            ExpectInterruptedWith(QStringLiteral("Interrupted."));
        }
        EXPECT_TRUE(orniii.Frames().empty());
    }
}

// The update went through; the version after it is never read, as the device stays silent.
TEST_F(CliRecordOnStop, CtrlCDuringTheVersionReadAfterTheUpdateEndsWith130) {
    SFaultPlan silentAfter;
    silentAfter.Add(SFaultPlan::SilenceAt(ESimStep::Version, 1));
    StartEscDevice(silentAfter);
    ASSERT_FALSE(HasFatalFailure());
    StartUpdate("esc", KycPath());
    bool bProgressSeen = false;
    ASSERT_TRUE(WaitForEvent([&](const QJsonObject& event) {
        bProgressSeen = bProgressSeen || IsProgress(event);
        return bProgressSeen && event.value("event").toString() == "status";
    }));
    Signal(SIGINT);
    WaitForTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), 130);
    ExpectInterruptedWith(QStringLiteral(
        "Interrupted after the update: the device took the whole file; its new version was not "
        "read."));
    EXPECT_EQ(sim->Frames().size(), frames.size());
}

// Another program holds the log's lock all along. Ctrl+C during the version read after the
// update ends the run there; while its record waits for the lock, the second Ctrl+C writes it
// all the same, without the lock, and the end.
TEST_F(CliRecordOnStop, SecondCtrlCWhileWaitingForTheLogsLockLeavesTheRecordAndTheEnd) {
    SFaultPlan silentAfter;
    silentAfter.Add(SFaultPlan::SilenceAt(ESimStep::Version, 1));
    StartEscDevice(silentAfter);
    ASSERT_FALSE(HasFatalFailure());
    QFile held(LogPath());
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    ASSERT_EQ(flock(held.handle(), LOCK_EX), 0);
    StartUpdate("esc", KycPath());
    bool bProgressSeen = false;
    ASSERT_TRUE(WaitForEvent([&](const QJsonObject& event) {
        bProgressSeen = bProgressSeen || IsProgress(event);
        return bProgressSeen && event.value("event").toString() == "status";
    }));
    Signal(SIGINT);
    // Told right before the record waits for the lock, for up to five seconds.
    ASSERT_TRUE(WaitForEvent([](const QJsonObject& event) {
        return event.value("text").toString().startsWith("Interrupted after the update");
    }));
    Signal(SIGINT);
    WaitForTheEnd();
    ASSERT_FALSE(HasFatalFailure());
    ExpectEndedByTheSecondCtrlC();
    ExpectInterruptedWith(QStringLiteral(
        "Interrupted after the update: the device took the whole file; its new version was not "
        "read."));
    EXPECT_EQ(sim->Frames().size(), frames.size());
}

}  // namespace

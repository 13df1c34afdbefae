// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"
#include "SignalTaken.h"

namespace {

// Sends SIGINT to a running CLI and checks how it ends: in the middle of an update, twice in a
// row, and while it waits for a device. The update tests share a fixture that must be used in
// order: start the simulated device, start the update and wait for progress, then interrupt. The
// simulator's record of received frames is then held against the frames written to the file.
// Status 130 is the shell's convention for SIGINT, 128 + 2.
constexpr int kExitInterrupted = 130;
constexpr int kExitSuccess = 0;
constexpr int kProcessMs = 30000;
// Enough frames that the transfer is far from done at the first progress line: with 300 ms per
// acknowledgement, 30 frames take at least 9 s.
constexpr int kFrameCount = 30;
const QString kUpdateInterrupted = QStringLiteral(
    "Interrupted: the update stopped after the frame in flight, the port is closed; the device "
    "needs a complete update.\n");

// An ESC device in this process, so that the test sees every frame it got; each frame is
// acknowledged late, which leaves time to press Ctrl+C in the middle of the transfer.
class CliInterrupt : public ::testing::Test {
protected:
    // Writes the firmware file, keeps its frames for the later comparison and starts the device. A
    // failed ASSERT leaves only this helper, so the tests check HasFatalFailure() after it.
    void StartDevice(int nAckDelayMs) {
        ASSERT_TRUE(dir.isValid());
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(KycOfFrames(kFrameCount, 8, frames));
        file.close();
        SFaultPlan plan;
        plan.Add(SFaultPlan::DelayAt(ESimStep::Frame, nAckDelayMs, SStepFault::kAlways));
        sim = StartListedEscDevice(ListFile(), plan);
        ASSERT_TRUE(sim);
        programList = std::make_unique<CProgramDeviceList>(ListFile());
    }

    // Starts the update and returns once its first progress line is out.
    void StartUpdateUntilProgress() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KELVORAN_DEVICE_LIST", programList->Path());
        cli.setProcessEnvironment(environment);
        const QStringList command =
            CliCommand({"update", "--family", "esc", "--file", PathArgument(FilePath())});
        cli.start(command.front(), command.mid(1));
        QElapsedTimer clock;
        clock.start();
        // Output is gathered across reads, as the text may arrive in pieces. The short waits let
        // the loop notice the time limit or an early end of the CLI; the ASSERT below then fails
        // and shows what was printed.
        while (!strOut.contains("Transferring.. ") && clock.elapsed() < kProcessMs &&
               cli.state() != QProcess::NotRunning) {
            cli.waitForReadyRead(100);
            strOut += QString::fromUtf8(cli.readAllStandardOutput());
        }
        ASSERT_TRUE(strOut.contains("Transferring.. ")) << strOut.toStdString();
    }

    // Call this only while the CLI runs: QProcess reports process id 0 otherwise, and kill() with
    // 0 signals the test's own process group.
    void Interrupt() { ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), SIGINT), 0); }

    QString FilePath() const { return dir.filePath("firmware.kyc"); }
    QString ListFile() const { return dir.filePath("devices.list"); }

    // Members are destroyed in reverse order: the CLI process goes first, then the device lists
    // and the simulator, and the folder they use goes last.
    QTemporaryDir dir;
    std::vector<std::vector<uint8_t>> frames;
    std::unique_ptr<CDeviceSimulator> sim;
    std::unique_ptr<CProgramDeviceList> programList;
    QProcess cli;
    QString strOut;
};

TEST_F(CliInterrupt, CtrlCEndsTheUpdateAfterTheFrameInFlightWithStatus130) {
    StartDevice(300);
    ASSERT_FALSE(HasFatalFailure());
    StartUpdateUntilProgress();
    ASSERT_FALSE(HasFatalFailure());
    Interrupt();
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    // A normal exit shows that the program handled the signal and returned 130 itself, rather than
    // being killed by it.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), kExitInterrupted);
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()), kUpdateInterrupted);

    // Whole frames, each sent once, in order, and the rest never.
    std::vector<std::vector<uint8_t>> received;
    for (const SFrameRecord& record : sim->Frames()) {
        EXPECT_EQ(record.nTry, 0);
        received.push_back(record.abyBytes);
    }
    ASSERT_FALSE(received.empty());
    // Fewer frames than the file holds proves the update stopped midway. It also keeps begin() +
    // received.size() in range below.
    ASSERT_LT(received.size(), frames.size());
    EXPECT_EQ(received,
              std::vector<std::vector<uint8_t>>(frames.begin(), frames.begin() + received.size()));

    // The port was let go: the next run opens it.
    const SCliResult after = RunCli({"version", "--family", "esc", "--quiet"}, ListFile());
    EXPECT_EQ(after.nExitCode, kExitSuccess) << DescribeResult(after);
}

// A second Ctrl+C does not wait for the frame in flight.
TEST_F(CliInterrupt, SecondCtrlCEndsTheProgramAtOnce) {
    // The longer delay keeps a frame in flight while the second signal is sent.
    StartDevice(1500);
    ASSERT_FALSE(HasFatalFailure());
    StartUpdateUntilProgress();
    ASSERT_FALSE(HasFatalFailure());
    Interrupt();
    // A second SIGINT sent while the first is still pending would merge with it, and the program
    // would see only one.
    ASSERT_TRUE(WaitUntilSignalTaken(cli.processId(), SIGINT));
    Interrupt();
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    // QProcess reports death by a signal as CrashExit, so the program did not get to return a
    // status here.
    EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
    EXPECT_LT(sim->Frames().size(), frames.size());
}

TEST(CliInterruptWait, CtrlCWhileWaitingForTheDeviceEndsWithStatus130) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVORAN_DEVICE_LIST", dir.filePath("no-devices.list"));
    cli.setProcessEnvironment(environment);
    // The 600 s wait is far beyond kProcessMs, so finishing in time can only come from the signal.
    const QStringList command = CliCommand({"version", "--family", "zoke", "--wait", "600"});
    cli.start(command.front(), command.mid(1));
    // The first status line comes once the wait has begun.
    ASSERT_TRUE(cli.waitForReadyRead(kProcessMs));
    ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), SIGINT), 0);
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), kExitInterrupted);
    // No update had begun, so the text says nothing of a device that needs one.
    EXPECT_EQ(QString::fromUtf8(cli.readAllStandardError()), "Interrupted.\n");
}

}  // namespace

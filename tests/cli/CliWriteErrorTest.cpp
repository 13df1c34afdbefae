// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "ListedEscDevice.h"

// Output that does not reach stdout is an error, as the GNU tools make it: a message on stderr
// and exit status 1, whatever the command would have ended with.
namespace {

// Starts the program through sh with a stdout that cannot be written to, then checks the exit
// status and the reason at the end of stderr. A row gives the arguments, the kind of broken output
// and the system's text for the error. The fixture keeps a listed ESC device for the commands that
// need one and builds the shell redirection. In the pipe case the test makes the pipe itself, lets
// the child inherit the write end, and closes its own copy once the child has started.
constexpr int kExitMessage = 1;
constexpr int kProcessMs = 60000;
const QString kSample = QStringLiteral(KELVORAN_FIXTURES_DIR "/../../res/samples/demo-esc.kyc");

// Each kind makes a write fail with an error of its own: ENOSPC from /dev/full, EPIPE from a pipe
// nobody reads, EBADF from a closed descriptor.
enum class EOutput { FullDevice, PipeWithoutReader, ClosedDescriptor };

struct SWriteErrorCase {
    const char* pName;
    QStringList args;
    EOutput output;
    const char* pReason;
};

// These lists are built at start-up from kSample, and kCases from them. Objects in one source file
// are initialized from top to bottom, so this order must be kept.
const QStringList kCheck{"check", "--family", "esc", "--file", kSample};
const QStringList kList{"list"};
const QStringList kUpdateJson{"update", "--family", "esc", "--file", kSample, "--json"};

const SWriteErrorCase kCases[] = {
    {"CheckToAFullDevice", kCheck, EOutput::FullDevice, "No space left on device"},
    {"CheckToAPipeWithoutReader", kCheck, EOutput::PipeWithoutReader, "Broken pipe"},
    {"CheckToAClosedDescriptor", kCheck, EOutput::ClosedDescriptor, "Bad file descriptor"},
    {"CheckJsonToAFullDevice", kCheck + QStringList{"--json"}, EOutput::FullDevice,
     "No space left on device"},
    {"ListToAFullDevice", kList, EOutput::FullDevice, "No space left on device"},
    {"ListToAPipeWithoutReader", kList, EOutput::PipeWithoutReader, "Broken pipe"},
    {"HelpToAFullDevice", {"--help"}, EOutput::FullDevice, "No space left on device"},
    {"UpdateJsonToAFullDevice", kUpdateJson, EOutput::FullDevice, "No space left on device"},
    {"UpdateJsonToAPipeWithoutReader", kUpdateJson, EOutput::PipeWithoutReader, "Broken pipe"},
    {"UpdateJsonToAClosedDescriptor", kUpdateJson, EOutput::ClosedDescriptor,
     "Bad file descriptor"},
};

void PrintTo(const SWriteErrorCase& row, std::ostream* pOut) {
    *pOut << row.pName;
}

class CliWriteError : public ::testing::TestWithParam<SWriteErrorCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        sim = StartListedEscDevice(dir.filePath("devices.list"));
        ASSERT_TRUE(sim);
    }

    // The shell redirection of stdout; a pipe's read end is closed before the program starts.
    QString Redirection(EOutput output) {
        switch (output) {
            case EOutput::FullDevice:
                return QStringLiteral(">/dev/full");
            case EOutput::ClosedDescriptor:
                return QStringLiteral(">&-");
            // Leaves the switch because this kind alone needs a pipe made first; the others are
            // fixed texts.
            case EOutput::PipeWithoutReader:
                break;
        }
        EXPECT_EQ(::pipe(anPipe), 0);
        ::close(anPipe[0]);
        // With write end 7 this gives ">&7 7>&-". The shell works from left to right, so stdout
        // becomes a copy of 7 before 7 is closed; the other way round there would be nothing left
        // to copy.
        return QStringLiteral(">&%1 %1>&-").arg(anPipe[1]);
    }

    // Has work only when the test stopped between making the pipe and closing its write end.
    void TearDown() override {
        if (anPipe[1] >= 0) {
            ::close(anPipe[1]);
        }
    }

    QTemporaryDir dir;
    std::unique_ptr<CDeviceSimulator> sim;
    // Only the write end's entry is kept up to date, with -1 for none open. The read end is closed
    // in Redirection and its old number stays here, so it must not be used again.
    int anPipe[2] = {-1, -1};
};

TEST_P(CliWriteError, IsToldOnStderrAndEndsWithOne) {
    const SWriteErrorCase& row = GetParam();
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KELVORAN_DEVICE_LIST", dir.filePath("devices.list"));
    cli.setProcessEnvironment(environment);
    // sh takes the word after the script as $0 and the rest as "$@", so the row's arguments reach
    // the program without being parsed again. With exec the program replaces the shell, and the
    // exit status seen below is its own.
    cli.start(
        "sh",
        QStringList{"-c", "exec \"$0\" \"$@\" " + Redirection(row.output), kCliProgram} + row.args);
    ASSERT_TRUE(cli.waitForStarted());
    // Must come after the start, as the child inherits the descriptor from this process.
    if (anPipe[1] >= 0) {
        ::close(anPipe[1]);
        // Keeps TearDown from closing the same number again, which might belong to another file by
        // then.
        anPipe[1] = -1;
    }
    ASSERT_TRUE(cli.waitForFinished(kProcessMs));
    const QString strErr = QString::fromUtf8(cli.readAllStandardError());
    // Death by a signal counts as a crash exit, so a program that SIGPIPE ended would fail here
    // instead of passing as a reported error.
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), kExitMessage) << strErr.toStdString();
    // Only the end of stderr is fixed, so other messages may come before the write error.
    EXPECT_TRUE(strErr.endsWith(QStringLiteral("kelvoran-update-cli: write error: %1\n")
                                    .arg(QString::fromUtf8(row.pReason))))
        << strErr.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, CliWriteError, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SWriteErrorCase>& info) {
                             return std::string(info.param.pName);
                         });

}  // namespace

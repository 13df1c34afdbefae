// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "JsonLines.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"

// What --log leaves when the record cannot be written as asked: a lock that stays taken, a full
// file system, the update file named as the log, a file changed before the run read it.
namespace {

constexpr int kExitMessage = 1;
constexpr int kExitLogNotWritten = 3;
constexpr int kExitInterrupted = 130;
constexpr int kProcessMs = 60000;
constexpr int kFrameCount = 12;
// The program's own limit for another program's lock on the log.
constexpr qint64 kLockWaitMs = 5000;

QByteArray FileBytes(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

class CliLog : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fileBytes = KycOfFrames(kFrameCount, 8, frames);
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(fileBytes), fileBytes.size());
    }

    void StartDevice() {
        sim = StartListedEscDevice(ListFile());
        ASSERT_TRUE(sim);
    }

    QStringList UpdateArguments(const QString& strLog) const {
        return {"update", "--family", "esc", "--file", FilePath(), "--log", strLog};
    }

    void Start(const QStringList& args, const QString& strProgram = kCliProgram) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KELVORAN_DEVICE_LIST", ListFile());
        cli.setProcessEnvironment(environment);
        clock.start();
        cli.start(strProgram, args);
        ASSERT_TRUE(cli.waitForStarted());
    }

    // Reads both outputs until the text is in the one asked for or the program ends.
    bool WaitFor(const QString& strText, const QString& strOutput) {
        while (!strOutput.contains(strText) && clock.elapsed() < kProcessMs) {
            if (cli.state() == QProcess::NotRunning) {
                ReadOutputs();
                return strOutput.contains(strText);
            }
            cli.waitForReadyRead(50);
            ReadOutputs();
        }
        return strOutput.contains(strText);
    }

    void Finish() {
        ASSERT_TRUE(cli.waitForFinished(kProcessMs));
        ReadOutputs();
        nElapsedMs = clock.elapsed();
    }

    void ReadOutputs() {
        strOut += QString::fromUtf8(cli.readAllStandardOutput());
        strErr += QString::fromUtf8(cli.readAllStandardError());
    }

    std::string Describe() const {
        return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
            .arg(cli.exitCode())
            .arg(strOut, strErr)
            .toStdString();
    }

    QString FilePath() const { return dir.filePath("firmware.kyc"); }
    QString ListFile() const { return dir.filePath("devices.list"); }
    QString LogPath() const { return dir.filePath("runs.jsonl"); }

    QTemporaryDir dir;
    QByteArray fileBytes;
    std::vector<std::vector<uint8_t>> frames;
    std::unique_ptr<CDeviceSimulator> sim;
    QProcess cli;
    QElapsedTimer clock;
    QString strOut;
    QString strErr;
    qint64 nElapsedMs = 0;
};

// Another program's lock on the log, as flock(1) takes it.
class CLockHolder {
public:
    explicit CLockHolder(const QString& strPath)
        : m_nFd(
              ::open(QFile::encodeName(strPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
    ~CLockHolder() {
        if (m_nFd >= 0) {
            ::close(m_nFd);
        }
    }
    CLockHolder(const CLockHolder&) = delete;
    CLockHolder& operator=(const CLockHolder&) = delete;
    bool Lock() const { return m_nFd >= 0 && ::flock(m_nFd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_nFd;
};

// The device was updated; the record alone is missing, and the exit status says so.
TEST_F(CliLog, LockHeldByAnotherProgramEndsAfterTheWaitNamingTheLog) {
    StartDevice();
    CLockHolder holder(LogPath());
    ASSERT_TRUE(holder.Lock());
    Start(UpdateArguments(LogPath()));
    Finish();
    EXPECT_EQ(cli.exitCode(), kExitLogNotWritten) << Describe();
    EXPECT_EQ(strErr, LogPath() +
                          ": the record of this run was not written: another program "
                          "holds the log's lock\n")
        << Describe();
    EXPECT_TRUE(strOut.contains("Transferring.. 100%")) << Describe();
    EXPECT_GE(nElapsedMs, kLockWaitMs);
    EXPECT_EQ(FileBytes(LogPath()), "");
}

// Each device's run tells its own lost record; the table still shows every update's success.
TEST_F(CliLog, LockHeldOnSeveralDevicesEndsEveryRunWithThree) {
    StartDevice();
    const std::unique_ptr<CDeviceSimulator> second = StartListedEscDevice(ListFile());
    ASSERT_TRUE(second);
    CLockHolder holder(LogPath());
    ASSERT_TRUE(holder.Lock());
    Start(UpdateArguments(LogPath()) +
          QStringList{"--port", sim->PortName(), "--port", second->PortName()});
    Finish();
    EXPECT_EQ(cli.exitCode(), kExitLogNotWritten) << Describe();
    for (const QString& strPort :
         {QString::fromStdString(sim->SlavePath()), QString::fromStdString(second->SlavePath())}) {
        EXPECT_TRUE(strErr.contains(strPort + ": " + LogPath() +
                                    ": the record of this run was not written: another "
                                    "program holds the log's lock\n"))
            << Describe();
        EXPECT_TRUE(strOut.contains(QRegularExpression("\n" + QRegularExpression::escape(strPort) +
                                                       " +01.02.0A.05 +01.02.0A.06 +success ")))
            << Describe();
    }
    EXPECT_EQ(FileBytes(LogPath()), "");
}

// The run ends before any wait for a device (its file is missing); Ctrl+C then reaches the wait.
TEST_F(CliLog, CtrlCWhileWaitingForTheLockEndsTheWait) {
    CLockHolder holder(LogPath());
    ASSERT_TRUE(holder.Lock());
    const QString strMissing = dir.filePath("missing.kyc");
    Start({"update", "--family", "esc", "--file", strMissing, "--log", LogPath()});
    ASSERT_TRUE(WaitFor(strMissing + ": No such file or directory\n", strErr)) << Describe();
    ASSERT_EQ(::kill(pid_t(cli.processId()), SIGINT), 0);
    Finish();
    EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cli.exitCode(), kExitInterrupted) << Describe();
    EXPECT_TRUE(strErr.endsWith(LogPath() + ": the record of this run was not written: "
                                            "interrupted while waiting for the log's lock\n"))
        << Describe();
    EXPECT_EQ(FileBytes(LogPath()), "");
}

// A file system of its own, in a mount namespace of the program's own, filled to the last block.
TEST_F(CliLog, FullFileSystemIsAnErrorNamingTheLogAndTheReason) {
    if (QStandardPaths::findExecutable("unshare").isEmpty()) {
        GTEST_SKIP() << "unshare(1) is not installed";
    }
    StartDevice();
    const QString strMount = dir.filePath("small");
    ASSERT_TRUE(QDir(dir.path()).mkdir("small"));
    const QString strLog = strMount + "/runs.jsonl";
    const QString strScript = QStringLiteral(
        "mount -t tmpfs -o size=16k tmpfs \"$1\" || exit 99; "
        ": > \"$1/runs.jsonl\"; head -c 1048576 /dev/zero > \"$1/fill\" 2>/dev/null; "
        "shift; exec \"$@\"");
    Start(QStringList{"--mount", "--map-root-user", "sh", "-c", strScript, "sh", strMount,
                      kCliProgram} +
              UpdateArguments(strLog),
          "unshare");
    Finish();
    // unshare(1) itself is refused in a chroot, and the mount where namespaces are limited.
    if (cli.exitCode() == 99 || strErr.startsWith("unshare: ")) {
        GTEST_SKIP() << "no mount namespace here: " << Describe();
    }
    EXPECT_EQ(cli.exitCode(), kExitLogNotWritten) << Describe();
    EXPECT_EQ(strErr, strLog +
                          ": the record of this run was not written: No space left on "
                          "device\n")
        << Describe();
    EXPECT_TRUE(strOut.contains("Transferring.. 100%")) << Describe();
    EXPECT_EQ(sim->Frames().size(), frames.size());
}

struct SSameFileCase {
    const char* pName;
    // The log's path as the test makes it beside the update file.
    QString (*makeLog)(const QString& strFile, const QString& strFolder);
    bool bSeveralDevices;
};

const SSameFileCase kSameFileCases[] = {
    {"SamePath", [](const QString& strFile, const QString&) { return strFile; }, false},
    {"OtherSpelling",
     [](const QString&, const QString& strFolder) { return strFolder + "/./firmware.kyc"; }, false},
    {"HardLink",
     [](const QString& strFile, const QString& strFolder) {
         const QString strLink = strFolder + "/hard.jsonl";
         EXPECT_EQ(
             ::link(QFile::encodeName(strFile).constData(), QFile::encodeName(strLink).constData()),
             0);
         return strLink;
     },
     false},
    {"SymbolicLink",
     [](const QString& strFile, const QString& strFolder) {
         const QString strLink = strFolder + "/soft.jsonl";
         EXPECT_TRUE(QFile::link(strFile, strLink));
         return strLink;
     },
     false},
    {"SymbolicLinkOnSeveralDevices",
     [](const QString& strFile, const QString& strFolder) {
         const QString strLink = strFolder + "/soft.jsonl";
         EXPECT_TRUE(QFile::link(strFile, strLink));
         return strLink;
     },
     true},
};

void PrintTo(const SSameFileCase& row, std::ostream* pOut) {
    *pOut << row.pName;
}

class CliLogIsTheUpdateFile : public CliLog, public ::testing::WithParamInterface<SSameFileCase> {};

// Refused before any run: the firmware stays as it was and the device gets nothing.
TEST_P(CliLogIsTheUpdateFile, IsRefusedBeforeTheRun) {
    StartDevice();
    const QString strLog = GetParam().makeLog(FilePath(), dir.path());
    QStringList args = UpdateArguments(strLog);
    if (GetParam().bSeveralDevices) {
        args << "--port" << sim->PortName() << "--port" << dir.filePath("no-such-port");
    }
    Start(args);
    Finish();
    EXPECT_EQ(cli.exitCode(), kExitMessage) << Describe();
    EXPECT_TRUE(strErr.contains(strLog + ": the log cannot be written: it is the update file\n"))
        << Describe();
    EXPECT_EQ(FileBytes(FilePath()), fileBytes);
    EXPECT_TRUE(sim->Frames().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CliLogIsTheUpdateFile, ::testing::ValuesIn(kSameFileCases),
                         [](const ::testing::TestParamInfo<SSameFileCase>& info) {
                             return std::string(info.param.pName);
                         });

// The file is rewritten in place while the run waits for its device: the device gets the new
// bytes, and the log names the SHA-256 of those.
TEST_F(CliLog, HashIsOfTheBytesTheRunSent) {
    Start({"update", "--family", "esc", "--file", FilePath(), "--log", LogPath(), "--json",
           "--wait", "30"});
    ASSERT_TRUE(WaitFor("\"event\":\"status\"", strOut)) << Describe();
    std::vector<std::vector<uint8_t>> newFrames;
    QByteArray newBytes = KycOfFrames(kFrameCount, 8, newFrames);
    newBytes.replace(1, 2, "FF");
    ASSERT_EQ(newBytes.size(), fileBytes.size());
    ASSERT_NE(newBytes, fileBytes);
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(newBytes), newBytes.size());
    }
    StartDevice();
    Finish();
    EXPECT_EQ(cli.exitCode(), 0) << Describe();
    ASSERT_FALSE(sim->Frames().empty());
    EXPECT_EQ(sim->Frames().front().abyBytes.at(1), 0xFF);
    const std::vector<QJsonObject> records = JsonLines(QString::fromUtf8(FileBytes(LogPath())));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value("result").toString(), "success");
    EXPECT_EQ(records[0].value("sha256").toString(), Sha256Hex(newBytes));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <array>

#include "CPtyClient.h"
#include "SimTestBytes.h"

namespace {

// Runs the real simulator as a child process and judges it from outside: by the port line it
// prints, the entry in its device list, the answers on its terminal and its exit code. A serving
// test reads the port line first, because it gives the path to open and shows that the list can be
// checked. It then stops the tool with a signal and waits for the exit before reading the list
// again, since the entry is taken out on the way down. This limit applies to each wait, not to a
// whole test.
constexpr int kProcessWaitMs = 5000;
const QString kOtherLine = QStringLiteral("# the bench's own devices\n");

QString ToolPath() {
    return QStringLiteral(KELVORAN_BINARY_DIR "/sim/kelvoran-devsim");
}

QString ReadText(const QString& strPath) {
    QFile file(strPath);
    // A file that cannot be opened reads as empty, so this can be polled before the tool has
    // created the list.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The port the tool printed first, waiting for its line.
QString ReadPortLine(QProcess& tool) {
    // Buffered lines are looked for first, because waitForReadyRead waits for new data and would
    // miss a line already received. A timeout or the tool's end leaves the loop.
    while (!tool.canReadLine() && tool.waitForReadyRead(kProcessWaitMs)) {
    }
    const QString strLine = QString::fromUtf8(tool.readLine()).trimmed();
    // The slash admits only an absolute path, but just the six characters before it are cut off.
    return strLine.startsWith("port: /") ? strLine.mid(QStringLiteral("port: ").size()) : QString();
}

TEST(DevsimToolTest, ServesAPingableDeviceAndRemovesItsEntryOnTerm) {
    QTemporaryDir dir;
    const QString strList = dir.filePath("devices.txt");
    QFile list(strList);
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(kOtherLine.toUtf8());
    // Flushes the line to disk before the tool reads the list.
    list.close();

    QProcess tool;
    tool.start(ToolPath(),
               {"--family", "esc", "--list", strList, "--firmware-version", "03.04.0B.07"});
    ASSERT_TRUE(tool.waitForStarted(kProcessWaitMs));
    const QString strSlave = ReadPortLine(tool);
    ASSERT_FALSE(strSlave.isEmpty());
    const QString strText = ReadText(strList);
    EXPECT_TRUE(strText.startsWith(kOtherLine));
    EXPECT_TRUE(strText.contains("vid_10c4&pid_ea60"));
    EXPECT_TRUE(strText.contains("(COM:" + strSlave + ")"));

    CPtyClient client;
    ASSERT_TRUE(client.Open(strSlave.toStdString()));
    // The device echoes the command, so the expected count is one more than the answer: 0xD6 comes
    // back, then 0xD7.
    EXPECT_EQ(client.Exchange({0xD6}, 2, kReplyWaitMs), (Bytes{0xD6, 0xD7}));
    // After the echo come the four version bytes given on the command line as 03.04.0B.07, then
    // three more.
    EXPECT_EQ(client.Exchange({0xD7}, 8, kReplyWaitMs),
              (Bytes{0xD7, 0x03, 0x04, 0x0B, 0x07, 0x4B, 0x53, 0x4D}));

    kill(static_cast<pid_t>(tool.processId()), SIGTERM);
    ASSERT_TRUE(tool.waitForFinished(kProcessWaitMs));
    // A process killed by the signal would count as crashed, so this shows that the tool caught
    // SIGTERM and ended by itself.
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(ReadText(strList), kOtherLine);
}

TEST(DevsimToolTest, ReportsTheNewPortOfAnOrniiiComeback) {
    QTemporaryDir dir;
    const QString strList = dir.filePath("devices.txt");
    QProcess tool;
    tool.start(ToolPath(), {"--family", "orniii", "--list", strList, "--reenumerate-delay", "50"});
    ASSERT_TRUE(tool.waitForStarted(kProcessWaitMs));
    const QString strFirst = ReadPortLine(tool);
    ASSERT_FALSE(strFirst.isEmpty());
    {
        // The block closes the client before the wait for the next port, so the old terminal is
        // not held open meanwhile.
        CPtyClient client;
        ASSERT_TRUE(client.Open(strFirst.toStdString()));
        // One byte is expected and it is the answer itself: this family sends no echo ahead of it.
        ASSERT_EQ(client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    }
    QString strNext;
    // Other output may come before the new port line and is skipped. If the tool exits instead,
    // the loop ends with an empty port.
    while (strNext.isEmpty() && tool.state() == QProcess::Running) {
        ASSERT_TRUE(tool.canReadLine() || tool.waitForReadyRead(kProcessWaitMs));
        const QString strLine = QString::fromUtf8(tool.readLine()).trimmed();
        if (strLine.startsWith("port: /")) {
            strNext = strLine.mid(QStringLiteral("port: ").size());
        }
    }
    EXPECT_NE(strNext, strFirst);
    EXPECT_TRUE(ReadText(strList).contains("(COM:" + strNext + ")"));
    tool.terminate();
    ASSERT_TRUE(tool.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(ReadText(strList), QString());
}

// A pipe already full, as the output of a tool nobody reads becomes.
class CFullPipe {
public:
    CFullPipe() {
        // Non-blocking at first, so that the filling loop ends with an error once the pipe is full
        // instead of hanging the test.
        if (pipe2(m_afd.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            return;
        }
        const std::array<char, 4096> abyFill{};
        while (write(m_afd[1], abyFill.data(), abyFill.size()) > 0) {
        }
        // Back to blocking. The flag belongs to the open pipe and is shared with duplicates, so
        // the tool's own writes will block. The read end stays open, or they would fail at once.
        fcntl(m_afd[1], F_SETFL, 0);
    }
    ~CFullPipe() {
        for (int fd : m_afd) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    // A copy would close the same descriptors twice.
    CFullPipe(const CFullPipe&) = delete;
    CFullPipe& operator=(const CFullPipe&) = delete;
    int WriteEnd() const { return m_afd[1]; }

private:
    std::array<int, 2> m_afd{-1, -1};
};

bool WaitForText(const QString& strPath, const QString& strPart) {
    const QDeadlineTimer deadline(kProcessWaitMs);
    while (!ReadText(strPath).contains(strPart)) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(10);
    }
    return true;
}

// The port line that cannot go out holds back neither the stop nor the entry's removal.
TEST(DevsimToolTest, EndsOnTermWhileItsOutputIsFull) {
    QTemporaryDir dir;
    const QString strList = dir.filePath("devices.txt");
    // Declared before the process, so it is destroyed after it and the pipe outlives the tool.
    CFullPipe output;
    ASSERT_GE(output.WriteEnd(), 0);
    QProcess tool;
    const int nOutput = output.WriteEnd();
    // Runs in the child before the tool is loaded. The duplicate made by dup2 lacks the
    // close-on-exec flag, so it survives as standard output while the original closes.
    tool.setChildProcessModifier([nOutput] { dup2(nOutput, STDOUT_FILENO); });
    tool.start(ToolPath(), {"--family", "esc", "--list", strList});
    ASSERT_TRUE(tool.waitForStarted(kProcessWaitMs));
    // The port line cannot arrive through the full pipe, so the entry in the list is the sign that
    // the device is up.
    ASSERT_TRUE(WaitForText(strList, "KSIM"));

    kill(static_cast<pid_t>(tool.processId()), SIGTERM);
    ASSERT_TRUE(tool.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tool.exitCode(), 0);
    EXPECT_EQ(ReadText(strList), QString());
}

TEST(DevsimToolTest, ExplainsItselfAndRefusesBadUsage) {
    for (const char* pHelp : {"--help", "-h"}) {
        QProcess help;
        help.start(ToolPath(), {pHelp});
        ASSERT_TRUE(help.waitForFinished(kProcessWaitMs));
        EXPECT_EQ(help.exitCode(), 0) << pHelp;
        EXPECT_TRUE(help.readAllStandardOutput().contains("--family esc|zoke|orniii")) << pHelp;
        // Help that was asked for is ordinary output, while a usage error below goes to standard
        // error with exit code 2.
        EXPECT_TRUE(help.readAllStandardError().isEmpty()) << pHelp;
    }

    QProcess bad;
    bad.start(ToolPath(), {"--family", "usb"});
    ASSERT_TRUE(bad.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(bad.exitCode(), 2);
    EXPECT_FALSE(bad.readAllStandardError().isEmpty());
}

}  // namespace

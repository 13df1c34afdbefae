// SPDX-License-Identifier: GPL-3.0-or-later
// The paths kelvoran-devsim takes for its device list and those it refuses, tried on the real
// tool. Device nodes, immutable files and read-only mounts are made in a tmpfs of a private mount
// namespace, so that nothing of the machine's own is ever named.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "CPtyClient.h"
#include "SimTestBytes.h"

namespace {

constexpr int kProcessWaitMs = 5000;
// Longer than the tool may wait for a folder's lock, and than the guard of the script below.
constexpr int kScriptWaitMs = 60000;

QString ToolPath() {
    return QStringLiteral(KELVORAN_BINARY_DIR "/sim/kelvoran-devsim");
}

// A device of zeros read without a limit would take all memory: the script caps it, except where
// the sanitizer's shadow memory needs far more address space than any cap leaves.
#if defined(__SANITIZE_ADDRESS__)
const QString kMemoryCap;
#else
const QString kMemoryCap = QStringLiteral("ulimit -v 1048576\n");
#endif

// Runs in the case's folder ($1): sets the folder up, runs the tool ($2) on the list path ($3)
// with a guard that kills it if it never ends, and prints its exit status and whether anything in
// the folder changed (every entry's type, device number, size and inode).
const QString kRefusalScript = QStringLiteral(R"(set -u
cd "$1" || exit 99
if ! { %1
}; then echo "set-up failed"; exit 97; fi
snapshot() {
    for f in .* *; do
        case $f in .|..) ;; *) stat -c '%n %F %t:%T %s %i %A' "$f" 2>/dev/null ;; esac
    done
}
before=$(snapshot)
%2timeout -s KILL 20 "$2" --family esc --serial 7 --list "$3"
status=$?
after=$(snapshot)
echo "exit=$status"
if [ "$before" = "$after" ]; then echo unchanged; else printf 'changed:\n%s\n--\n%s\n' "$before" "$after"; fi
)");

// Before the script where it runs in a private mount namespace: a tmpfs of its own over the folder,
// so that what a case makes read-only or immutable goes with the namespace.
const QString kPrivateMount = QStringLiteral(
    R"(mount -t tmpfs -o mode=0700 kelvoran-test "$1" && mountpoint -q "$1" || exit 98
)");

struct SRefusedList {
    const char* pName;
    // Shell commands that make the list path in the folder.
    const char* pSetUp;
    const char* pListPath;
    // Device nodes, chattr and mounts need root and a tmpfs of the case's own.
    bool bPrivateMount;
    int nExit;
    const char* pReason;
    // Not every file system can make the case (tmpfs takes chattr from Linux 6.0 on).
    bool bMayBeUnsupported = false;
};

const SRefusedList kRefusedLists[] = {
    {"DeviceOfNothing", "mknod list c 1 3", "list", true, 2, "not a regular file"},
    {"DeviceOfZeros", "mknod list c 1 5", "list", true, 2, "not a regular file"},
    {"LinkToADevice", "mknod null c 1 3 && ln -s null list", "list", true, 2, "not a regular file"},
    {"Fifo", "mkfifo list", "list", false, 2, "not a regular file"},
    {"LinkToAFifo", "mkfifo fifo && ln -s fifo list", "list", false, 2, "not a regular file"},
    {"Folder", "mkdir list", "list", false, 2, "not a regular file"},
    {"LinkToAFolder", "mkdir folder && ln -s folder list", "list", false, 2, "not a regular file"},
    {"LinkToNothing", "ln -s gone list", "list", false, 2, "not a regular file"},
    {"MissingFolder", ":", "missing/list", false, 1, "No such file or directory"},
    {"TooLarge", "truncate -s 2M list", "list", false, 1, "larger than 1048576 bytes"},
    {"ImmutableFile", "printf '# kept\\n' > list && chattr +i list", "list", true, 1,
     "Operation not permitted", true},
    {"ReadOnlyFileSystem", "printf '# kept\\n' > list && mount -o remount,bind,ro \"$PWD\"", "list",
     true, 1, "Read-only file system"},
    // Another process holds the folder's lock for longer than the tool waits for it.
    {"LockedFolder", "exec 9<. && flock -x 9", "list", false, 1, "locked by another process"},
};

class DevsimListPathRefused : public testing::TestWithParam<SRefusedList> {};

TEST_P(DevsimListPathRefused, EndsWithAMessageAndLeavesThePathAsItWas) {
    const SRefusedList& c = GetParam();
    if (c.bPrivateMount && geteuid() != 0) {
        GTEST_SKIP() << "device nodes, chattr and a private tmpfs need root";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strScript =
        (c.bPrivateMount ? kPrivateMount : QString()) + kRefusalScript.arg(c.pSetUp, kMemoryCap);
    QStringList args{"-c", strScript, "sh", dir.path(), ToolPath(), c.pListPath};
    QProcess script;
    if (c.bPrivateMount) {
        script.start("unshare", QStringList{"--mount", "--propagation", "private", "sh"} + args);
    } else {
        script.start("sh", args);
    }
    ASSERT_TRUE(script.waitForFinished(kScriptWaitMs));
    const QString strOut = QString::fromUtf8(script.readAllStandardOutput());
    const QString strErr = QString::fromUtf8(script.readAllStandardError());
    // A chroot, whose root is no mount point, gives no private mount namespace.
    if (c.bPrivateMount && strErr.startsWith("unshare: ")) {
        GTEST_SKIP() << "no private mount namespace here: " << qPrintable(strErr);
    }
    if (c.bMayBeUnsupported && strOut.contains("set-up failed")) {
        GTEST_SKIP() << "the file system cannot make this case: " << qPrintable(strErr);
    }
    ASSERT_FALSE(strOut.contains("set-up failed")) << qPrintable(strErr);
    EXPECT_TRUE(strOut.contains(QStringLiteral("exit=%1\n").arg(c.nExit))) << qPrintable(strOut);
    EXPECT_TRUE(strOut.contains("unchanged\n")) << qPrintable(strOut);
    EXPECT_TRUE(strErr.contains(c.pReason)) << qPrintable(strErr);
    EXPECT_TRUE(strErr.startsWith("kelvoran-devsim: ")) << qPrintable(strErr);
    EXPECT_FALSE(strOut.contains("port:")) << qPrintable(strOut);
}

INSTANTIATE_TEST_SUITE_P(Paths, DevsimListPathRefused, testing::ValuesIn(kRefusedLists),
                         [](const auto& info) { return std::string(info.param.pName); });

// The port the tool printed first, waiting for its line; with or without the COM: mark.
QString ReadPort(QProcess& tool) {
    while (!tool.canReadLine() && tool.waitForReadyRead(kProcessWaitMs)) {
    }
    const QString strLine = QString::fromUtf8(tool.readLine()).trimmed();
    if (!strLine.startsWith("port: ")) {
        return {};
    }
    return strLine.mid(QStringLiteral("port: ").size());
}

QString ReadText(const QString& strPath) {
    QFile file(strPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool RunShell(const QString& strCommands, const QString& strFolder) {
    QProcess shell;
    shell.setWorkingDirectory(strFolder);
    shell.start("sh", {"-ec", strCommands});
    return shell.waitForFinished(kProcessWaitMs) && shell.exitCode() == 0;
}

struct SAcceptedList {
    const char* pName;
    const char* pSetUp;
    const char* pListPath;
    // Where the entry is written: the list path, or the regular file its link leads to.
    const char* pListFile;
    // What the file holds before the device comes and after it has gone.
    const char* pOtherLines;
};

const SAcceptedList kAcceptedLists[] = {
    {"NewFile", ":", "devices.txt", "devices.txt", ""},
    {"RegularFile", "printf '# the bench\\n' > devices.txt && chmod 640 devices.txt", "devices.txt",
     "devices.txt", "# the bench\n"},
    {"LinkToARegularFile",
     "mkdir real && printf '# the bench\\n' > real/devices.txt && chmod 604 real/devices.txt && "
     "ln -s real/devices.txt devices.txt",
     "devices.txt", "real/devices.txt", "# the bench\n"},
    {"LinkToALinkToARegularFile",
     "mkdir real && printf '# the bench\\n' > real/devices.txt && ln -s devices.txt real/link && "
     "ln -s real/link devices.txt",
     "devices.txt", "real/devices.txt", "# the bench\n"},
};

class DevsimListPathAccepted : public testing::TestWithParam<SAcceptedList> {};

TEST_P(DevsimListPathAccepted, CarriesTheEntryWhileServingAndKeepsTheRest) {
    const SAcceptedList& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(RunShell(c.pSetUp, dir.path()));
    const QString strList = dir.filePath(c.pListPath);
    const QString strFile = dir.filePath(c.pListFile);
    const bool bLink = QFileInfo(strList).isSymLink();
    const QFile::Permissions permissions = QFile::permissions(strFile);

    QProcess tool;
    tool.start(ToolPath(), {"--family", "zoke", "--list", strList});
    const QString strSlave = ReadPort(tool);
    ASSERT_FALSE(strSlave.isEmpty());
    const QString strServing = ReadText(strFile);
    EXPECT_TRUE(strServing.startsWith(c.pOtherLines)) << qPrintable(strServing);
    EXPECT_TRUE(strServing.contains("(COM:" + strSlave + ")")) << qPrintable(strServing);

    kill(static_cast<pid_t>(tool.processId()), SIGTERM);
    ASSERT_TRUE(tool.waitForFinished(kProcessWaitMs));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    EXPECT_EQ(ReadText(strFile), c.pOtherLines);
    EXPECT_EQ(QFileInfo(strList).isSymLink(), bLink);
    if (permissions) {
        EXPECT_EQ(QFile::permissions(strFile), permissions);
    }
    EXPECT_EQ(QDir(QFileInfo(strFile).path()).entryList(QDir::Hidden | QDir::Files).size(),
              QDir(QFileInfo(strFile).path()).entryList(QDir::Files).size())
        << "a file of the replacement was left behind";
}

INSTANTIATE_TEST_SUITE_P(Paths, DevsimListPathAccepted, testing::ValuesIn(kAcceptedLists),
                         [](const auto& info) { return std::string(info.param.pName); });

// A list swapped for a FIFO while the device serves: the entry cannot be taken out of it, which
// the tool says, without waiting for a writer or replacing the FIFO.
class DevsimListPathSwapped : public testing::Test {
protected:
    QString StartAndSwap(const char* pFamily) {
        tool.start(ToolPath(),
                   {"--family", pFamily, "--list", strList, "--reenumerate-delay", "50"});
        const QString strSlave = ReadPort(tool);
        EXPECT_TRUE(RunShell("rm devices.txt && mkfifo devices.txt", dir.path()));
        return strSlave;
    }
    void ExpectTheFaultTold() {
        ASSERT_TRUE(tool.waitForFinished(kProcessWaitMs));
        EXPECT_EQ(tool.exitCode(), 1);
        const QString strErr = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_TRUE(strErr.contains(strList)) << qPrintable(strErr);
        EXPECT_TRUE(strErr.contains("not a regular file")) << qPrintable(strErr);
        EXPECT_FALSE(QFileInfo(strList).isFile());
        EXPECT_TRUE(QFileInfo::exists(strList));
    }

    QTemporaryDir dir;
    const QString strList = dir.filePath("devices.txt");
    QProcess tool;
};

TEST_F(DevsimListPathSwapped, ForAFifoIsLeftAloneAndTheStopSaysSo) {
    ASSERT_FALSE(StartAndSwap("esc").isEmpty());
    kill(static_cast<pid_t>(tool.processId()), SIGTERM);
    ExpectTheFaultTold();
}

// The restart takes the entry out; a device the programs can no longer be told of is not served
// on in silence.
TEST_F(DevsimListPathSwapped, ForAFifoEndsTheServingAtTheNextChange) {
    const QString strSlave = StartAndSwap("orniii");
    ASSERT_FALSE(strSlave.isEmpty());
    CPtyClient client;
    ASSERT_TRUE(client.Open(strSlave.toStdString()));
    ASSERT_EQ(client.Exchange({0xDC}, 1, kReplyWaitMs), Bytes{0x01});
    ExpectTheFaultTold();
}

}  // namespace

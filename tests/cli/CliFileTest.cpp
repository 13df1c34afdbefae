// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "KycFrames.h"
#include "ListedEscDevice.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitMessage = 1;

bool WriteByName(const QByteArray& path, const QByteArray& content) {
    const int nFd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0) {
        return false;
    }
    const bool bWritten = write(nFd, content.constData(), content.size()) == content.size();
    return close(nFd) == 0 && bWritten;
}

// A file made and removed by the bytes of its name: QTemporaryDir would leave it, as Qt reads a
// name that is not UTF-8 back as another one.
class CFileByName {
public:
    CFileByName(const QByteArray& path, const QByteArray& content)
        : m_path(path), m_bWritten(WriteByName(path, content)) {}
    ~CFileByName() { unlink(m_path.constData()); }
    CFileByName(const CFileByName&) = delete;
    CFileByName& operator=(const CFileByName&) = delete;

    bool Written() const { return m_bWritten; }

private:
    QByteArray m_path;
    bool m_bWritten;
};

// A file name given as bytes that are not UTF-8 opens by those bytes, and the device gets the
// file's frames byte for byte.
TEST(CliFile, NameThatIsNotUtf8ReachesTheDeviceByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::vector<uint8_t>> frames;
    const CFileByName file(QFile::encodeName(dir.path()) + "/caf\xe9.kyc",
                           KycOfFrames(3, 40, frames));
    ASSERT_TRUE(file.Written());
    const QString strList = dir.filePath("devices.list");
    const auto sim = StartListedEscDevice(strList);
    ASSERT_TRUE(sim);

    // The shell spells the name's byte 0xE9 in octal: QProcess hands over only UTF-8.
    const QString strScript =
        QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%1/caf\\351.kyc')\"").arg(dir.path());
    const SCliResult result = RunCli({"update", "--family", "esc", "--quiet", "--file"}, strList,
                                     {"bash", "-c", strScript});
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << DescribeResult(result);
    EXPECT_EQ(result.strErr, "");
    std::vector<std::vector<uint8_t>> received;
    for (const SFrameRecord& record : sim->Frames()) {
        received.push_back(record.abyBytes);
    }
    EXPECT_EQ(received, frames);
}

struct SRefusedFileCase {
    const char* pName;
    const char* pFamily;
    // Made in the test's folder; the path the CLI is given.
    QString (*make)(const QTemporaryDir& dir);
    const char* pMessage;
    const char* pReason;
};

QString MissingFile(const QTemporaryDir& dir) {
    return dir.filePath("no-such-file.kyc");
}

QString Folder(const QTemporaryDir& dir) {
    return dir.path();
}

QString Fifo(const QTemporaryDir& dir) {
    const QString strPath = dir.filePath("pipe.upd");
    return mkfifo(QFile::encodeName(strPath).constData(), 0600) == 0 ? strPath : QString();
}

class CliFileRefused : public ::testing::TestWithParam<SRefusedFileCase> {};

// Before any wait for the device: no status line, the window's text and the system's reason.
TEST_P(CliFileRefused, SaysSoAtOnceWithThePathAndTheReason) {
    const SRefusedFileCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString strPath = c.make(dir);
    ASSERT_FALSE(strPath.isEmpty());
    const SCliResult result =
        RunCli({"update", "--family", c.pFamily, "--file", strPath, "--wait", "30"},
               dir.filePath("devices.list"));
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitMessage) << DescribeResult(result);
    EXPECT_EQ(result.strOut, "");
    EXPECT_EQ(result.strErr, QStringLiteral("%1\n%2: %3\n").arg(c.pMessage, strPath, c.pReason));
}

const SRefusedFileCase kRefusedFileCases[] = {
    {"Missing", "esc", MissingFile, "Fail to open the file!", "No such file or directory"},
    {"Folder", "orniii", Folder, "Failed to read file!", "Is a directory"},
    {"Fifo", "zoke", Fifo, "Fail to open the file!", "not a regular file"},
};

std::string RefusedFileName(const ::testing::TestParamInfo<SRefusedFileCase>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(Files, CliFileRefused, ::testing::ValuesIn(kRefusedFileCases),
                         RefusedFileName);

}  // namespace

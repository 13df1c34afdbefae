// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "CDeviceSimulator.h"
#include "CliProcess.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitMessage = 1;
constexpr int kDeviceListedMs = 5000;
constexpr uint8_t kColonByte = 0x3A;

std::string Describe(const SCliResult& result) {
    return QStringLiteral("exit %1\n--- stdout\n%2--- stderr\n%3")
        .arg(result.nExitCode)
        .arg(result.strOut, result.strErr)
        .toStdString();
}

// Three lines of every byte value in turn, and the frames the device must receive for them:
// the colon byte and the decoded bytes.
QByteArray KycOfThreeFrames(std::vector<std::vector<uint8_t>>& frames) {
    QByteArray content;
    for (int nLine = 0; nLine < 3; ++nLine) {
        std::vector<uint8_t> frame{kColonByte};
        QByteArray line = ":";
        for (int i = 0; i < 40; ++i) {
            const auto byValue = static_cast<uint8_t>((nLine * 97 + i * 31) & 0xFF);
            frame.push_back(byValue);
            line += QByteArray::number(byValue, 16).rightJustified(2, '0').toUpper();
        }
        frames.push_back(frame);
        content += line + "\r\n";
    }
    return content;
}

bool WriteByName(const QByteArray& path, const QByteArray& content) {
    const int nFd = open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0) {
        return false;
    }
    const bool bWritten = write(nFd, content.constData(), content.size()) == content.size();
    return close(nFd) == 0 && bWritten;
}

// A file name given as bytes that are not UTF-8 opens by those bytes, and the device gets the
// file's frames byte for byte.
TEST(CliFile, NameThatIsNotUtf8ReachesTheDeviceByteForByte) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::vector<uint8_t>> frames;
    ASSERT_TRUE(
        WriteByName(QFile::encodeName(dir.path()) + "/caf\xe9.kyc", KycOfThreeFrames(frames)));
    const QString strList = dir.filePath("devices.list");
    SSimOptions options;
    options.eFamily = ESimFamily::Esc;
    options.strListFile = strList;
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(sim.WaitForPresent(true, kDeviceListedMs));

    // The shell spells the name's byte 0xE9 in octal: QProcess hands over only UTF-8.
    const QString strScript =
        QStringLiteral("exec \"$0\" \"$@\" \"$(printf '%1/caf\\351.kyc')\"").arg(dir.path());
    const SCliResult result = RunCli({"update", "--family", "esc", "--quiet", "--file"}, strList,
                                     {"bash", "-c", strScript});
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, kExitSuccess) << Describe(result);
    EXPECT_EQ(result.strErr, "");
    std::vector<std::vector<uint8_t>> received;
    for (const SFrameRecord& record : sim.Frames()) {
        received.push_back(record.abyBytes);
    }
    EXPECT_EQ(received, frames);
    sim.Stop();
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
    EXPECT_EQ(result.nExitCode, kExitMessage) << Describe(result);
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

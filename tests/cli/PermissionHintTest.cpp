// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "cli/PermissionHint.h"

namespace {

constexpr uid_t kNobodyId = 65534;

// The hint as an unprivileged user sees it: root may open everything, so as root the question
// is asked in a child process that has given up its rights.
std::optional<QString> HintAsUnprivilegedUser(const QString& strPortName) {
    if (geteuid() != 0) {
        return PermissionHintFor(strPortName);
    }
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0) {
            _exit(2);
        }
        const auto hint = PermissionHintFor(strPortName);
        const QByteArray text = hint ? hint->toUtf8() : QByteArray("<none>");
        const bool bWritten = write(fds[1], text.constData(), text.size()) == text.size();
        _exit(bWritten ? 0 : 3);
    }
    close(fds[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    if (text == "<none>") {
        return std::nullopt;
    }
    return QString::fromUtf8(text);
}

class PermissionHint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ExeGroup |
                                                          QFile::ExeOther));
        strDevice = dir.filePath("ttyUSB0");
        QFile device(strDevice);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    QString strDevice;
};

TEST_F(PermissionHint, NamesTheDeviceAndTheRemedyWhenOpeningIsRefused) {
    ASSERT_TRUE(QFile::setPermissions(strDevice, QFile::ReadOwner | QFile::WriteOwner));
    const auto hint = HintAsUnprivilegedUser("COM:" + strDevice);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->startsWith("Hint: no permission to open " + strDevice +
                                 "; join the group "
                                 "that owns it (sudo usermod -aG "))
        << hint->toStdString();
    EXPECT_TRUE(hint->endsWith(" $USER), then log in again.")) << hint->toStdString();
}

TEST_F(PermissionHint, NoHintForADeviceThatMayBeOpenedOrIsNotThere) {
    ASSERT_TRUE(QFile::setPermissions(
        strDevice, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(HintAsUnprivilegedUser("COM:" + strDevice), std::nullopt);
    EXPECT_EQ(HintAsUnprivilegedUser("COM:" + dir.filePath("ttyUSB9")), std::nullopt);
    EXPECT_EQ(HintAsUnprivilegedUser("COM3"), std::nullopt);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>

#include "ReachableTempDir.h"
#include "cli/PermissionHint.h"

namespace {

// Checks the hint for a serial device that the user may not open: its wording, and when there is
// none. An ordinary file serves as the device, in a temporary folder that others may pass through,
// and each case sets its group and mode. The hint is then asked for without root's rights; when
// the tests run as root, a forked child gives up its rights, asks, and sends the answer back
// through a pipe. Cases with a named group need root and are skipped without it.
constexpr uid_t kNobodyId = 65534;

// The hint as an unprivileged user sees it: root may open everything, so as root the question
// is asked in a child process that has given up its rights.
std::optional<QString> HintAsUnprivilegedUser(const QString& strPortName) {
    if (geteuid() != 0) {
        const auto hint = PermissionHintFor(strPortName.toStdString());
        return hint ? std::optional<QString>(QString::fromStdString(*hint)) : std::nullopt;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "pipe";
        return std::nullopt;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The user id goes last, since after it the process may no longer change its groups.
        // Without setgroups the child would keep root's extra groups and could get access through
        // them.
        if (setgroups(0, nullptr) != 0 || setgid(kNobodyId) != 0 || setuid(kNobodyId) != 0) {
            // The child is a copy of the test process, so it leaves by _exit and runs neither exit
            // handlers nor further tests. Codes 2 and 3 both fail the check in the parent.
            _exit(2);
        }
        const auto hint = PermissionHintFor(strPortName.toStdString());
        // The pipe carries bytes only, so the absence of a hint travels as a marker text.
        const QByteArray text = hint ? QByteArray::fromStdString(*hint) : QByteArray("<none>");
        const bool bWritten = write(fds[1], text.constData(), text.size()) == text.size();
        _exit(bWritten ? 0 : 3);
    }
    // read reports the end only when every write end is closed; with this one open the loop below
    // would wait forever.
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
        // QTemporaryDir gives rights to the owner alone. Execute for group and others lets the
        // child reach the device by its path, though not list the folder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner | QFile::ExeGroup |
                                                          QFile::ExeOther));
        strDevice = dir.filePath("ttyUSB0");
        QFile device(strDevice);
        ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir{ReachableTempDirTemplate()};
    QString strDevice;
};

struct SRefusedCase {
    const char* pName;
    mode_t nMode;
    // The group that owns the device; null for root's.
    const char* pGroup;
    // The group the hint names; null when it must point at the udev rule instead.
    const char* pJoin;
};

class PermissionHintRefused : public PermissionHint,
                              public ::testing::WithParamInterface<SRefusedCase> {};

TEST_P(PermissionHintRefused, NamesAGroupOnlyWhenJoiningItWouldHelp) {
    const SRefusedCase& c = GetParam();
    gid_t nGroupId = 0;
    if (c.pGroup != nullptr) {
        const group* pGroup = getgrnam(c.pGroup);
        // Only root can give the file to any group it likes, and the group must exist to have an
        // id.
        if (pGroup == nullptr || geteuid() != 0) {
            GTEST_SKIP() << "needs root and the group " << c.pGroup;
        }
        nGroupId = pGroup->gr_gid;
    }
    const QByteArray path = QFile::encodeName(strDevice);
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.constData(), 0, nGroupId), 0);
    }
    ASSERT_EQ(chmod(path.constData(), c.nMode), 0);

    const auto hint = HintAsUnprivilegedUser("COM:" + strDevice);
    ASSERT_TRUE(hint);
    if (c.pJoin != nullptr) {
        EXPECT_EQ(*hint, "Hint: no permission to open " + strDevice +
                             "; join the group that owns it (sudo usermod -aG " + c.pJoin +
                             " $USER), then log in again.");
    } else {
        EXPECT_EQ(*hint, "Hint: no permission to open " + strDevice +
                             ", and no group to join gives it; install the udev rule "
                             "70-kelvoran-update-tool.rules (uaccess), replug the adapter, then "
                             "check that 'getfacl " +
                             strDevice + "' lists your user with rw-.");
    }
}

// Joining helps only with a group other than root's that may both read and write. Mode 0620 lets
// tty write only and 0640 lets dialout read only, so both get the udev rule; 0660 with dialout is
// the one case that names a group.
const SRefusedCase kRefusedCases[] = {
    {"OwnerOnlyRootGroup", 0600, nullptr, nullptr},
    {"RootGroupMayReadWrite", 0660, nullptr, nullptr},
    {"GroupMayOnlyWrite", 0620, "tty", nullptr},
    {"GroupMayOnlyRead", 0640, "dialout", nullptr},
    {"GroupMayReadWrite", 0660, "dialout", "dialout"},
};

std::string RefusedName(const ::testing::TestParamInfo<SRefusedCase>& info) {
    return info.param.pName;
}

INSTANTIATE_TEST_SUITE_P(Modes, PermissionHintRefused, ::testing::ValuesIn(kRefusedCases),
                         RefusedName);

// Mode 0606 lets others read and write, ttyUSB9 does not exist, and COM3 is no path to a file.
TEST_F(PermissionHint, NoHintForADeviceThatMayBeOpenedOrIsNotThere) {
    ASSERT_TRUE(QFile::setPermissions(
        strDevice, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(HintAsUnprivilegedUser("COM:" + strDevice), std::nullopt);
    EXPECT_EQ(HintAsUnprivilegedUser("COM:" + dir.filePath("ttyUSB9")), std::nullopt);
    EXPECT_EQ(HintAsUnprivilegedUser("COM3"), std::nullopt);
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QFile>
#include <QTemporaryDir>

#include "CliProcess.h"
#include "UsbRig.h"

namespace {

// The guest's job adds this user, who is in no group of the port.
constexpr const char* kOutsider = "kelvoran-rig";
// The frame count of the Esc sample, the same as in the Esc row of UsbUpdateTest.
constexpr size_t kSampleFrames = 25;

QString GroupOf(const QString& strNode) {
    struct stat status {};
    if (stat(strNode.toLocal8Bit().constData(), &status) != 0) {
        return {};
    }
    // getgrgid returns storage that a later call may overwrite, so the name is copied at once. A
    // group id without an entry gives null and so an empty name.
    const group* pGroup = getgrgid(status.st_gid);
    return pGroup ? QString::fromLocal8Bit(pGroup->gr_name) : QString();
}

// Builds the command prefix that makes RunCli start the CLI as the outsider. Without groups it
// passes --clear-groups, since the child would otherwise be at risk of keeping the test's own;
// "dialout" gives --groups=dialout.
QStringList AsOutsider(const QString& strGroups) {
    QStringList prefix{"setpriv", QStringLiteral("--reuid=%1").arg(kOutsider),
                       QStringLiteral("--regid=%1").arg(kOutsider)};
    prefix << (strGroups.isEmpty() ? QStringLiteral("--clear-groups")
                                   : QStringLiteral("--groups=") + strGroups);
    return prefix;
}

TEST(UsbPermissionsTest, OutsiderGetsTheHintNamingThePortsGroupAndAMemberUpdates) {
    const int nSerial = NextUsbSerial();
    const auto sim = MakeUsbSimulator(ESimFamily::Esc, nSerial);
    ASSERT_TRUE(sim->Start());
    const QString strNode = WaitForHostNode(nSerial);
    ASSERT_FALSE(strNode.isEmpty());
    const QString strGroup = GroupOf(strNode);
    // The name also goes into the expected hint and the member's run; an empty one would make
    // AsOutsider clear the groups and repeat the first run.
    ASSERT_EQ(strGroup, "dialout");
    // The file is checked before the port: a copy the outsider may read wherever the tree lies.
    QTemporaryDir dir;
    const QString strFile = dir.filePath(QStringLiteral("demo-esc.kyc"));
    // QTemporaryDir creates a directory for its owner alone; others need execute permission to
    // reach the file inside.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther));
    ASSERT_TRUE(QFile::copy(SampleFileOf(ESimFamily::Esc), strFile));
    ASSERT_TRUE(QFile::setPermissions(strFile, QFile::ReadOwner | QFile::ReadOther));
    const QStringList update{"update", "--family", "esc", "--file", strFile, "--wait", "2"};

    const SCliResult refused = RunCli(update, {}, AsOutsider({}));
    EXPECT_EQ(refused.nExitCode, 1);
    EXPECT_EQ(refused.strErr,
              QStringLiteral("USB Connection Error!\nHint: no permission to open %1; join the "
                             "group that owns it (sudo usermod -aG %2 $USER), then log in "
                             "again.\n")
                  .arg(strNode, strGroup));
    // No byte may have reached the device, so the frames counted below come from the member's run
    // alone.
    EXPECT_TRUE(sim->Received().empty());

    // The same command and user as before; only the group differs.
    const SCliResult member = RunCli(update, {}, AsOutsider(strGroup));
    EXPECT_EQ(member.nExitCode, 0) << member.strErr.toStdString();
    EXPECT_EQ(sim->Frames().size(), kSampleFrames);
    EXPECT_TRUE(EachFrameAcknowledgedAtFirstTry(sim->Frames()));
}

}  // namespace

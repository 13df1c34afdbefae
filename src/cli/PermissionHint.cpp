// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PermissionHint.h"
#include "cli/CoreText.h"

#include "cli/CliTexts.h"
#include "serial/PortName.h"

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifdef Q_OS_WIN
// Builds a hint for a port whose device node exists but denies this user reading or writing. The
// port name becomes a device path, access() tests it, and the node's mode and group then choose
// between a text naming a group to join and one without a group. Windows has no such check and
// gives no hint.
std::optional<QString> PermissionHintFor(const QString&) {
    return std::nullopt;
}
#else
namespace {

constexpr gid_t kRootGroupId = 0;

// Joining a group helps only when its members may both read and write, and root's group is not
// one to hand out.
bool IsGroupToJoin(const struct stat& status) {
    constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
    return (status.st_mode & kGroupReadWrite) == kGroupReadWrite && status.st_gid != kRootGroupId;
}

QString GroupName(gid_t nGroupId) {
    const group* pGroup = getgrgid(nGroupId);
    return pGroup != nullptr ? QString::fromLocal8Bit(pGroup->gr_name)
                             : clitext::kUnknownGroup.toString();
}

}  // namespace

std::optional<QString> PermissionHintFor(const QString& strPortName) {
    const QString strDevice = FromCore(DeviceForPortName(ToCore(strPortName)));
    if (strDevice.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray path = strDevice.toLocal8Bit();
    // errno is read only after access() has failed. A missing node (ENOENT) gives no hint, since
    // only EACCES means denied permission.
    if (access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES) {
        return std::nullopt;
    }
    struct stat status {};
    // stat() needs no rights on the node itself, so it can still succeed after access() was
    // denied.
    if (stat(path.constData(), &status) == 0 && IsGroupToJoin(status)) {
        return clitext::kPermissionHint.toString().arg(strDevice, GroupName(status.st_gid));
    }
    return clitext::kPermissionHintNoGroup.toString().arg(strDevice);
}
#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PermissionHint.h"

#include "cli/CliTexts.h"
#include "serial/PortName.h"

#ifndef Q_OS_WIN
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#ifdef Q_OS_WIN
std::optional<QString> PermissionHintFor(const QString&) {
    return std::nullopt;
}
#else
namespace {

QString OwningGroupName(const QByteArray& path) {
    struct stat status {};
    if (stat(path.constData(), &status) != 0) {
        return clitext::kUnknownGroup.toString();
    }
    const group* pGroup = getgrgid(status.st_gid);
    return pGroup != nullptr ? QString::fromLocal8Bit(pGroup->gr_name)
                             : clitext::kUnknownGroup.toString();
}

}  // namespace

std::optional<QString> PermissionHintFor(const QString& strPortName) {
    const QString strDevice = DeviceForPortName(strPortName);
    if (strDevice.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray path = strDevice.toLocal8Bit();
    if (access(path.constData(), R_OK | W_OK) == 0 || errno != EACCES) {
        return std::nullopt;
    }
    return clitext::kPermissionHint.toString().arg(strDevice, OwningGroupName(path));
}
#endif

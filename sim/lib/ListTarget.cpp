// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListTarget.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace {

std::optional<SListFault> SplitPath(const QByteArray& path, SListTarget& target) {
    const qsizetype nSlash = path.lastIndexOf('/');
    target.name = path.mid(nSlash + 1);
    if (nSlash < 0) {
        target.folder = QByteArrayLiteral(".");
    } else {
        target.folder = nSlash == 0 ? QByteArrayLiteral("/") : path.left(nSlash);
    }
    // "folder/" names the folder, never a file in it.
    if (target.name.isEmpty()) {
        return SListFault{EListFault::NotRegular, 0};
    }
    return std::nullopt;
}

SListFault FaultOfResolving(int nError) {
    // A link that leads nowhere, or round in circles, names no regular file.
    if (nError == ENOENT || nError == ELOOP) {
        return SListFault{EListFault::NotRegular, 0};
    }
    return SListFault{EListFault::System, nError};
}

}  // namespace

std::optional<SListFault> ResolveListTarget(const QString& strPath, SListTarget& target) {
    QByteArray path = QFile::encodeName(strPath);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT) {
            return SListFault{EListFault::System, errno};
        }
        return SplitPath(path, target);
    }
    if (S_ISLNK(info.st_mode)) {
        const std::unique_ptr<char, decltype(&std::free)> pReal(
            ::realpath(path.constData(), nullptr), &std::free);
        if (!pReal || ::lstat(pReal.get(), &info) != 0) {
            return FaultOfResolving(errno);
        }
        path = QByteArray(pReal.get());
    }
    if (!S_ISREG(info.st_mode)) {
        return SListFault{EListFault::NotRegular, 0};
    }
    return SplitPath(path, target);
}

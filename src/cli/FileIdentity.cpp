// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileIdentity.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

std::optional<SFileIdentity> DescriptorIdentity(int nFd) {
#ifdef Q_OS_WIN
    Q_UNUSED(nFd);
    return std::nullopt;
#else
    struct stat status {};
    if (nFd < 0 || ::fstat(nFd, &status) != 0) {
        return std::nullopt;
    }
    return SFileIdentity{uint64_t(status.st_dev), uint64_t(status.st_ino)};
#endif
}

bool AreOneFile(const std::optional<SFileIdentity>& first,
                const std::optional<SFileIdentity>& second) {
    return first && second && *first == *second;
}

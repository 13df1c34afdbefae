// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DescriptorRoom.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// Beyond this many the descriptors below the limit are not counted: room enough for any bench.
constexpr int kCountedDescriptors = 4096;

// The descriptors below the limit that are open, from the list the system keeps of them (the
// list's own descriptor left out); none where it cannot be read.
std::optional<int> OpenBelow(int nLimit) {
    DIR* pFolder = ::opendir("/proc/self/fd");
    if (pFolder == nullptr) {
        return std::nullopt;
    }
    int nOpen = 0;
    while (const dirent* pEntry = ::readdir(pFolder)) {
        char* pEnd = nullptr;
        const long nFd = std::strtol(pEntry->d_name, &pEnd, 10);
        if (pEnd != pEntry->d_name && *pEnd == '\0' && nFd < nLimit && nFd != ::dirfd(pFolder)) {
            ++nOpen;
        }
    }
    ::closedir(pFolder);
    return nOpen;
}

// One look at each descriptor below the limit.
int FreeBelow(int nLimit) {
    int nFree = 0;
    for (int nFd = 0; nFd < nLimit; ++nFd) {
        if (::fcntl(nFd, F_GETFD) < 0) {
            ++nFree;
        }
    }
    return nFree;
}

}  // namespace

int OpenFileLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kCountedDescriptors;
    }
    return int(std::min<rlim_t>(limit.rlim_cur, kCountedDescriptors));
}

int FreeOpenFiles() {
    const int nLimit = OpenFileLimit();
    const std::optional<int> nOpen = OpenBelow(nLimit);
    return nOpen ? nLimit - *nOpen : FreeBelow(nLimit);
}

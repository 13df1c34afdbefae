// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DescriptorRoom.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>

namespace {

// Beyond this many the descriptors below the limit are not counted: room enough for any bench.
constexpr int kCountedDescriptors = 4096;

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
    int nFree = 0;
    for (int nFd = 0; nFd < nLimit; ++nFd) {
        if (::fcntl(nFd, F_GETFD) < 0) {
            ++nFree;
        }
    }
    return nFree;
}

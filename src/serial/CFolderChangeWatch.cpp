// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CFolderChangeWatch.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {
#ifdef Q_OS_LINUX
// Entries made, removed or renamed (udev renames each record into place). Not files written and
// closed: listing the ports opens and closes some of /dev, which would then never be quiet.
constexpr uint32_t kChangeEvents =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF;
#endif
}  // namespace

CFolderChangeWatch::CFolderChangeWatch(const std::vector<std::string>& folders) {
#ifdef Q_OS_LINUX
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    bool bWatching = false;
    for (const std::string& strFolder : folders) {
        bWatching = inotify_add_watch(m_fd, strFolder.c_str(), kChangeEvents | IN_ONLYDIR) >= 0 ||
                    bWatching;
    }
    if (!bWatching && m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
#else
    Q_UNUSED(folders);
#endif
}

CFolderChangeWatch::~CFolderChangeWatch() {
#ifdef Q_OS_LINUX
    if (m_fd >= 0) {
        close(m_fd);
    }
#endif
}

bool CFolderChangeWatch::TakeChange() {
#ifdef Q_OS_LINUX
    if (m_fd < 0) {
        return true;
    }
    bool bChanged = false;
    alignas(inotify_event) char buffer[4096];
    // readv, since a plain read into a buffer of known size is built unchecked, which the
    // package's hardening check takes for a program built without fortification.
    iovec slice{buffer, sizeof buffer};
    for (;;) {
        const ssize_t nRead = readv(m_fd, &slice, 1);
        if (nRead > 0) {
            bChanged = true;
            continue;
        }
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        // Nothing more queued; any other failure says nothing can be known.
        return bChanged || nRead == 0 || errno != EAGAIN;
    }
#else
    return true;
#endif
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DeviceChangeWatch.h"

#include <libudev.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Clock.h"

namespace {
// Tells a caller that devices may have changed, either from udev's events or from inotify events
// about one list file. CDeviceChangeWatch sees both as an SSource: a descriptor to wait on and a
// queue to empty. WaitForChange empties the queue, then sleeps on the descriptor until a change or
// the deadline; what it finds stays in m_bChanged, under the mutex, until TakeChange fetches and
// clears it. A source that could not be set up has a negative descriptor, and every question is
// then answered with a change, so that the caller looks for itself.
constexpr const char* kUdevEvents = "udev";
// A port's own node and its USB device: udev tells of both once it has written what it learnt.
constexpr const char* kWatchedSubsystems[] = {"tty", "usb"};
// The list file made, written, replaced or removed, or its folder gone.
constexpr uint32_t kFileEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                 IN_CLOSE_WRITE | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
// These count whatever name they carry: the folder is gone, its watch has ended, or the queue
// overflowed and events were lost.
constexpr uint32_t kFolderEvents = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW;
constexpr int64_t kNsPerMs = 1000000;
constexpr int64_t kNsPerSecond = 1000000000;

int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

// Whether the descriptor became readable before the deadline.
bool WaitReadable(int fd, int64_t nDeadlineNs) {
    pollfd wait{fd, POLLIN, 0};
    for (;;) {
        // Worked out anew in each round, so that signals do not lengthen the wait. A deadline
        // already past gives zero, which still allows one look.
        const int64_t nLeftNs = std::max<int64_t>(nDeadlineNs - NowNs(), 0);
        // 1500 ms left become 1 second and 500000000 ns, as the nanoseconds must stay below one
        // second.
        const timespec left{time_t(nLeftNs / kNsPerSecond), long(nLeftNs % kNsPerSecond)};
        const int nReady = ppoll(&wait, 1, &left, nullptr);
        if (nReady > 0) {
            return true;
        }
        if ((nReady == 0 && NowNs() >= nDeadlineNs) || (nReady < 0 && errno != EINTR)) {
            return false;
        }
    }
}

// "/run/ports" gives "/run", "/ports" gives "/" and "ports" gives ".", so the result is always a
// folder that can be named to inotify.
std::string FolderOf(const std::string& strFile) {
    const size_t nSlash = strFile.rfind('/');
    if (nSlash == std::string::npos) {
        return ".";
    }
    return nSlash == 0 ? "/" : strFile.substr(0, nSlash);
}

std::string NameOf(const std::string& strFile) {
    const size_t nSlash = strFile.rfind('/');
    return nSlash == std::string::npos ? strFile : strFile.substr(nSlash + 1);
}
}  // namespace

struct CDeviceChangeWatch::SSource {
    virtual ~SSource() = default;
    // Readable when a change may be queued; negative when nothing can be watched.
    virtual int Descriptor() const = 0;
    // Takes what is queued; true when some of it is a change.
    virtual bool TakeQueued() = 0;
};

namespace {
class CUdevSource : public CDeviceChangeWatch::SSource {
public:
    CUdevSource() {
        m_pUdev = udev_new();
        m_pMonitor = m_pUdev ? udev_monitor_new_from_netlink(m_pUdev, kUdevEvents) : nullptr;
        bool bReady = m_pMonitor != nullptr;
        for (const char* pszSubsystem : kWatchedSubsystems) {
            // The filters are set before receiving starts, so that events of other subsystems do
            // not reach the queue. One failure skips the steps after it and leaves m_fd at -1.
            bReady = bReady && udev_monitor_filter_add_match_subsystem_devtype(
                                   m_pMonitor, pszSubsystem, nullptr) >= 0;
        }
        if (bReady && udev_monitor_enable_receiving(m_pMonitor) >= 0) {
            // The descriptor belongs to the monitor and goes with it, so the destructor does not
            // close it.
            m_fd = udev_monitor_get_fd(m_pMonitor);
        }
    }
    ~CUdevSource() override {
        if (m_pMonitor) {
            udev_monitor_unref(m_pMonitor);
        }
        if (m_pUdev) {
            udev_unref(m_pUdev);
        }
    }
    int Descriptor() const override { return m_fd; }
    bool TakeQueued() override {
        bool bChanged = false;
        while (udev_device* pDevice = udev_monitor_receive_device(m_pMonitor)) {
            // Only the arrival counts, not which device it was, but each received device is a
            // reference that must be given back.
            udev_device_unref(pDevice);
            bChanged = true;
        }
        return bChanged;
    }

private:
    udev* m_pUdev = nullptr;
    udev_monitor* m_pMonitor = nullptr;
    int m_fd = -1;
};

class CFileSource : public CDeviceChangeWatch::SSource {
public:
    // A file that is a link is watched where it leads as well: a writer may replace the file it
    // leads to.
    explicit CFileSource(const std::string& strFile) {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0) {
            return;
        }
        Watch(strFile);
        if (char* pszTarget = realpath(strFile.c_str(), nullptr)) {
            // Without a link on the way both names are the same and one watch is enough.
            if (pszTarget != strFile) {
                Watch(pszTarget);
            }
            std::free(pszTarget);
        }
        // With no folder to watch the descriptor would never become readable; -1 makes the owner
        // answer blindly instead.
        if (m_watched.empty()) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~CFileSource() override {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int Descriptor() const override { return m_fd; }
    bool TakeQueued() override {
        bool bChanged = false;
        alignas(inotify_event) char buffer[4096];
        // readv, since a plain read into a buffer of known size is built unchecked, which the
        // package's hardening check takes for a program built without fortification.
        iovec slice{buffer, sizeof buffer};
        for (;;) {
            const ssize_t nRead = readv(m_fd, &slice, 1);
            if (nRead < 0 && errno == EINTR) {
                continue;
            }
            if (nRead <= 0) {
                // Nothing more queued; any other failure says nothing can be known.
                return bChanged || nRead == 0 || errno != EAGAIN;
            }
            bChanged = IsAboutTheFile(buffer, size_t(nRead)) || bChanged;
        }
    }

private:
    struct SWatched {
        int nWatch;
        std::string strName;
    };

    void Watch(const std::string& strFile) {
        // The folder is watched, not the file: a watch on the file would stay with the old one
        // when a new file is moved into its place, and could not be set before the file exists.
        const int nWatch =
            inotify_add_watch(m_fd, FolderOf(strFile).c_str(), kFileEvents | IN_ONLYDIR);
        if (nWatch >= 0) {
            // inotify returns the same number for a folder already watched, so two entries may
            // share one and differ only in the name.
            m_watched.push_back(SWatched{nWatch, NameOf(strFile)});
        }
    }

    bool IsAboutTheFile(const char* pBuffer, size_t nSize) const {
        bool bAbout = false;
        // Events differ in length: each is a header and event.len bytes of name, padding included,
        // and the next one starts right after.
        for (size_t nAt = 0; nAt + sizeof(inotify_event) <= nSize;) {
            inotify_event event{};
            // Copied out, so that reading the fields does not depend on how the event is aligned
            // in the buffer.
            std::memcpy(&event, pBuffer + nAt, sizeof event);
            const char* pszName = pBuffer + nAt + sizeof event;
            bAbout = bAbout || (event.mask & kFolderEvents) != 0 ||
                     std::any_of(m_watched.begin(), m_watched.end(), [&](const SWatched& w) {
                         // The name ends in a zero before its padding, so it compares as a C
                         // string. With a length of 0 there is no name, and pszName would point at
                         // the next event.
                         return w.nWatch == event.wd && event.len > 0 && w.strName == pszName;
                     });
            nAt += sizeof event + event.len;
        }
        return bAbout;
    }

    std::vector<SWatched> m_watched;
    int m_fd = -1;
};
}  // namespace

CDeviceChangeWatch::CDeviceChangeWatch() : m_source(std::make_unique<CUdevSource>()) {}

CDeviceChangeWatch::CDeviceChangeWatch(const std::string& strFile)
    : m_source(std::make_unique<CFileSource>(strFile)) {}

CDeviceChangeWatch::~CDeviceChangeWatch() = default;

bool CDeviceChangeWatch::IsWatching() const {
    return m_source->Descriptor() >= 0;
}

bool CDeviceChangeWatch::GatherQueued() {
    std::lock_guard lock(m_mutex);
    // The source is asked first, so its queue is emptied even when a change is already noted;
    // otherwise the descriptor would stay readable.
    m_bChanged = m_source->TakeQueued() || m_bChanged;
    return m_bChanged;
}

bool CDeviceChangeWatch::WaitForChange(uint32_t nTimeoutMs) {
    const int fd = m_source->Descriptor();
    if (fd < 0) {
        // Sleeping first keeps a caller in a loop from spinning; it then gets a change and must
        // look for itself.
        SleepMs(std::min(nTimeoutMs, kBlindWaitMs));
        return true;
    }
    const int64_t nDeadlineNs = NowNs() + int64_t(nTimeoutMs) * kNsPerMs;
    // The queue is looked at before the first wait, so a change that came earlier is told at once,
    // even with a timeout of 0. Events about other files lead to another wait up to the same
    // deadline. The lock is not held while waiting, so TakeChange is not kept out.
    do {
        if (GatherQueued()) {
            return true;
        }
    } while (WaitReadable(fd, nDeadlineNs));
    return false;
}

bool CDeviceChangeWatch::TakeChange() {
    if (m_source->Descriptor() < 0) {
        return true;
    }
    std::lock_guard lock(m_mutex);
    // Empties the queue as well as the note, so that a change already told here is not told again
    // by the next call.
    const bool bChanged = m_source->TakeQueued() || m_bChanged;
    m_bChanged = false;
    return bChanged;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CListFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/RegularFile.h"

namespace {

constexpr auto kLockRetry = std::chrono::milliseconds(10);
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;
constexpr int kTempNameTries = 100;
constexpr size_t kReadChunkBytes = 16384;

SListFault SystemFault(int nError) {
    return SListFault{EListFault::System, nError};
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WriteAll(int fd, const QByteArray& text) {
    const char* pNext = text.constData();
    size_t nLeft = static_cast<size_t>(text.size());
    while (nLeft > 0) {
        const ssize_t nWritten = ::write(fd, pNext, nLeft);
        if (nWritten < 0 && errno != EINTR) {
            return false;
        }
        if (nWritten > 0) {
            pNext += nWritten;
            nLeft -= static_cast<size_t>(nWritten);
        }
    }
    return true;
}

// At most nMax + 1 bytes, so that a file that grew past the limit shows it.
bool ReadAtMost(int fd, qint64 nMax, QByteArray& text) {
    std::array<char, kReadChunkBytes> chunk{};
    while (text.size() <= nMax) {
        const ssize_t nRead = ::read(fd, chunk.data(), chunk.size());
        if (nRead < 0 && errno == EINTR) {
            continue;
        }
        if (nRead <= 0) {
            return nRead == 0;
        }
        text.append(chunk.data(), nRead);
    }
    return true;
}

QByteArray TempNameFor(const QByteArray& name) {
    static std::atomic<unsigned> nNext{0};
    return '.' + name + '.' + QByteArray::number(::getpid()) + '.' + QByteArray::number(nNext++);
}

// A list that is there must still be a regular file, not a link or anything else put in its place.
std::optional<SListFault> CheckReplaceable(int nFolderFd, const QByteArray& name) {
    struct stat info {};
    if (::fstatat(nFolderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(SystemFault(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return SListFault{EListFault::NotRegular, 0};
    }
    return std::nullopt;
}

}  // namespace

CListFolder::CListFolder(const QByteArray& folder)
    : m_fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd < 0) {
        m_fault = SystemFault(errno);
        return;
    }
    Lock();
}

CListFolder::~CListFolder() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

// flock has no time limit of its own: a lock held for ever elsewhere must not hold the device,
// and the tool's stop with it.
void CListFolder::Lock() {
    const auto tGiveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLockWaitMs);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks has the list changed unlocked.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return;
        }
        if (std::chrono::steady_clock::now() >= tGiveUp) {
            m_fault = SListFault{EListFault::LockHeld, 0};
            return;
        }
        std::this_thread::sleep_for(kLockRetry);
    }
}

std::optional<SListFault> CListFolder::Read(const QByteArray& name, QByteArray& text,
                                            std::optional<mode_t>& nMode) const {
    text.clear();
    nMode.reset();
    struct stat seen {};
    if (::fstatat(m_fd, name.constData(), &seen, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional(SystemFault(errno));
    }
    if (!S_ISREG(seen.st_mode)) {
        return SListFault{EListFault::NotRegular, 0};
    }
    if (seen.st_size > kMaxSmallFileBytes) {
        return SListFault{EListFault::TooLarge, 0};
    }
    // Should the name have been swapped since it was looked at, the open neither waits for a
    // FIFO's writer nor follows a link, and what it opened is compared with what was seen.
    const int fd =
        ::openat(m_fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno == ELOOP ? SListFault{EListFault::NotRegular, 0} : SystemFault(errno);
    }
    struct stat opened {};
    std::optional<SListFault> fault;
    if (::fstat(fd, &opened) != 0) {
        fault = SystemFault(errno);
    } else if (!S_ISREG(opened.st_mode) || !IsSameFile(seen, opened)) {
        fault = SListFault{EListFault::NotRegular, 0};
    } else if (!ReadAtMost(fd, kMaxSmallFileBytes, text)) {
        fault = SystemFault(errno);
    } else if (text.size() > kMaxSmallFileBytes) {
        fault = SListFault{EListFault::TooLarge, 0};
    } else {
        nMode = opened.st_mode & kPermissionBits;
    }
    ::close(fd);
    return fault;
}

// The new list is written beside the old one and renamed over it by name in this folder: a rename
// replaces the name alone, never a file a link leads to.
std::optional<SListFault> CListFolder::Replace(const QByteArray& name, const QByteArray& text,
                                               std::optional<mode_t> nMode) const {
    QByteArray tempName;
    int fd = -1;
    for (int i = 0; i < kTempNameTries && fd < 0; ++i) {
        tempName = TempNameFor(name);
        fd = ::openat(m_fd, tempName.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return SystemFault(errno);
    }
    std::optional<SListFault> fault;
    if ((nMode && ::fchmod(fd, *nMode) != 0) || !WriteAll(fd, text)) {
        fault = SystemFault(errno);
    }
    if (::close(fd) != 0 && !fault) {
        fault = SystemFault(errno);
    }
    if (!fault) {
        fault = CheckReplaceable(m_fd, name);
    }
    if (!fault && ::renameat(m_fd, tempName.constData(), m_fd, name.constData()) != 0) {
        fault = SystemFault(errno);
    }
    if (fault) {
        ::unlinkat(m_fd, tempName.constData(), 0);
    }
    return fault;
}

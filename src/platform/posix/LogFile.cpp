// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/DescriptorIdentity.h"

struct CLogFile::SHandle {
    int nFd = -1;
};

namespace {

constexpr int kAppendFlags = O_WRONLY | O_APPEND;
// Read access, where the log grants it, shows whether its last line was ended.
constexpr int kReadAppendFlags = O_RDWR | O_APPEND;
constexpr mode_t kNewLogMode = 0666;

SFileFailure SystemFailure(int nError) {
    return {false, std::strerror(nError)};
}

// Nothing but a regular file: the open never waits for a FIFO's writer, and what was opened is
// looked at again, as the name may have been swapped meanwhile.
int OpenRegular(const std::string& strName, int nFlags, SFileFailure& failure, int& nError) {
    struct stat info {};
    if (::stat(strName.c_str(), &info) != 0) {
        nError = errno;
        failure = SystemFailure(nError);
        return -1;
    }
    if (S_ISDIR(info.st_mode)) {
        nError = EISDIR;
        failure = SystemFailure(EISDIR);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        nError = 0;
        failure = {true, {}};
        return -1;
    }
    const int nFd = ::open(strName.c_str(), nFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        nError = errno;
        failure = SystemFailure(nError);
        return -1;
    }
    const int nOpenFlags = ::fcntl(nFd, F_GETFL);
    if (::fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode) || nOpenFlags < 0 ||
        ::fcntl(nFd, F_SETFL, nOpenFlags & ~O_NONBLOCK) != 0) {
        ::close(nFd);
        nError = 0;
        failure = {true, {}};
        return -1;
    }
    return nFd;
}

int OpenForAppending(const std::string& strName, SFileFailure& failure, int& nError) {
    const int nFd = OpenRegular(strName, kReadAppendFlags, failure, nError);
    if (nFd >= 0 || nError != EACCES) {
        return nFd;
    }
    return OpenRegular(strName, kAppendFlags, failure, nError);
}

// A missing log is made afresh; O_EXCL never follows a link another process put in its place.
int OpenOrCreate(const std::string& strName, SFileFailure& failure) {
    for (int nTry = 0; nTry < 2; ++nTry) {
        int nError = 0;
        const int nFd = OpenForAppending(strName, failure, nError);
        if (nFd >= 0 || nError != ENOENT) {
            return nFd;
        }
        const int nNewFd =
            ::open(strName.c_str(), kReadAppendFlags | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                   kNewLogMode);
        if (nNewFd >= 0) {
            return nNewFd;
        }
        if (errno != EEXIST) {
            failure = SystemFailure(errno);
            return -1;
        }
    }
    return -1;
}

// A log that cannot be read back is taken as ended.
bool EndsWithLineFeed(int nFd, off_t nSize) {
    char ch = '\n';
    return ::pread(nFd, &ch, 1, nSize - 1) != 1 || ch == '\n';
}

// What WriteAll gives when the system took no byte and named no error.
constexpr int kTakenInPart = -1;

// 0 when every byte was taken.
int WriteAll(int nFd, const std::string& bytes) {
    for (size_t nDone = 0; nDone < bytes.size();) {
        const ssize_t nWritten = ::write(nFd, bytes.data() + nDone, bytes.size() - nDone);
        if (nWritten < 0 && errno != EINTR) {
            return errno;
        }
        if (nWritten == 0) {
            return kTakenInPart;
        }
        nDone += nWritten > 0 ? size_t(nWritten) : 0;
    }
    return 0;
}

}  // namespace

CLogFile::CLogFile() : m_handle(std::make_unique<SHandle>()) {}

CLogFile::~CLogFile() {
    Close();
}

bool CLogFile::Open(const std::string& strName) {
    Close();
    m_handle->nFd = strName.empty() ? -1 : OpenOrCreate(strName, m_failure);
    if (strName.empty()) {
        m_failure = SystemFailure(ENOENT);
    }
    return m_handle->nFd >= 0;
}

bool CLogFile::IsOpen() const {
    return m_handle->nFd >= 0;
}

void CLogFile::Close() {
    if (m_handle->nFd >= 0) {
        ::close(m_handle->nFd);
        m_handle->nFd = -1;
    }
}

std::optional<SFileIdentity> CLogFile::Identity() const {
    return DescriptorIdentity(m_handle->nFd);
}

// A Ctrl+C restarts a blocked flock: the caller tries again instead, and sees the Ctrl+C.
ELogLock CLogFile::TryLock() {
    if (::flock(m_handle->nFd, LOCK_EX | LOCK_NB) == 0) {
        return ELogLock::Taken;
    }
    if (errno == EWOULDBLOCK || errno == EINTR) {
        return ELogLock::HeldElsewhere;
    }
    m_failure = SystemFailure(errno);
    return ELogLock::Failed;
}

void CLogFile::Unlock() {
    ::flock(m_handle->nFd, LOCK_UN);
}

bool CLogFile::AppendLine(std::string line) {
    struct stat status {};
    if (::fstat(m_handle->nFd, &status) != 0) {
        m_failure = SystemFailure(errno);
        return false;
    }
    if (status.st_size > 0 && !EndsWithLineFeed(m_handle->nFd, status.st_size)) {
        line.insert(line.begin(), '\n');
    }
    if (const int nError = WriteAll(m_handle->nFd, line); nError != 0) {
        [[maybe_unused]] const int nCut = ::ftruncate(m_handle->nFd, status.st_size);
        m_failure = nError == kTakenInPart ? SFileFailure{false, {}, true} : SystemFailure(nError);
        return false;
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/RegularDescriptor.h"

namespace {

int NotRegularError(const struct stat& info) {
    return S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
}

}  // namespace

// Nothing but a regular file is opened, so a terminal's lines never move. The path may be swapped
// for a FIFO after it was looked at, so the open does not wait for a writer and what was opened is
// looked at again.
int OpenRegularDescriptor(const std::string& path, int& nError, int nAccessFlags) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        nError = path.empty() ? ENOENT : errno;
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        nError = NotRegularError(info);
        return -1;
    }
    const int nFd = ::open(path.c_str(), nAccessFlags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        nError = errno;
        return -1;
    }
    const int nFlags = ::fcntl(nFd, F_GETFL);
    if (::fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode) || nFlags < 0 ||
        ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0) {
        nError = NotRegularError(info);
        ::close(nFd);
        return -1;
    }
    return nFd;
}

CRegularFile::~CRegularFile() {
    Close();
}

bool CRegularFile::Open(const std::string& strPath) {
    Close();
    int nError = 0;
    m_nHandle = OpenRegularDescriptor(strPath, nError);
    return IsOpen();
}

void CRegularFile::Close() {
    if (IsOpen()) {
        ::close(static_cast<int>(m_nHandle));
        m_nHandle = kClosed;
    }
}

int64_t CRegularFile::Read(void* pData, int64_t nMaxBytes) {
    if (!IsOpen() || nMaxBytes < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t nRead = ::read(static_cast<int>(m_nHandle), pData, size_t(nMaxBytes));
        if (nRead >= 0 || errno != EINTR) {
            return nRead;
        }
    }
}

bool CRegularFile::Rewind() {
    return IsOpen() && ::lseek(static_cast<int>(m_nHandle), 0, SEEK_SET) == 0;
}

std::optional<int64_t> CRegularFile::Size() const {
    struct stat info {};
    if (!IsOpen() || ::fstat(static_cast<int>(m_nHandle), &info) != 0) {
        return std::nullopt;
    }
    return int64_t{info.st_size};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeldFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/DescriptorIdentity.h"

struct CHeldFile::SHandle {
    int nFd = -1;
};

namespace {

SFileFailure SystemFailure(int nError) {
    return {false, std::strerror(nError)};
}

// Linux names an open file by its descriptor; without /proc, the name itself.
std::string NameOfDescriptor(int nFd, const std::string& strName) {
    const std::string strFdName = "/proc/self/fd/" + std::to_string(nFd);
    return AreOneFile(IdentityOfName(strFdName), DescriptorIdentity(nFd)) ? strFdName : strName;
}

}  // namespace

CHeldFile::CHeldFile() : m_handle(std::make_unique<SHandle>()) {}

CHeldFile::~CHeldFile() {
    if (m_handle->nFd >= 0) {
        ::close(m_handle->nFd);
    }
}

// The name is looked at before the open and what was opened after it, as the name may be swapped
// for a FIFO meanwhile.
bool CHeldFile::Open(const std::string& strName) {
    struct stat info {};
    if (strName.empty() || ::stat(strName.c_str(), &info) != 0) {
        m_failure = SystemFailure(strName.empty() ? ENOENT : errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        m_failure = S_ISDIR(info.st_mode) ? SystemFailure(EISDIR) : SFileFailure{true, {}};
        return false;
    }
    const int nFd = ::open(strName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        m_failure = SystemFailure(errno);
        return false;
    }
    const int nFlags = ::fcntl(nFd, F_GETFL);
    if (::fstat(nFd, &info) != 0 || !S_ISREG(info.st_mode) || nFlags < 0 ||
        ::fcntl(nFd, F_SETFL, nFlags & ~O_NONBLOCK) != 0) {
        m_failure = S_ISDIR(info.st_mode) ? SystemFailure(EISDIR) : SFileFailure{true, {}};
        ::close(nFd);
        return false;
    }
    m_handle->nFd = nFd;
    m_strNameToReopen = NameOfDescriptor(nFd, strName);
    return true;
}

std::optional<SFileIdentity> CHeldFile::Identity() const {
    return DescriptorIdentity(m_handle->nFd);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/posix/DescriptorIdentity.h"

namespace {

// Gives what a name or descriptor leads to an identity that can be compared whatever path was
// used. A device is known by the device number it stands for, so two nodes of one device are
// equal; anything else by its file system and inode, which makes hard links equal. IdentityOfName
// follows symbolic links, as stat does.
SFileIdentity IdentityOfStatus(const struct stat& status) {
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) {
        return {SFileIdentity::EKind::Device, uint64_t(status.st_rdev), 0};
    }
    return {SFileIdentity::EKind::File, uint64_t(status.st_dev), uint64_t(status.st_ino)};
}

}  // namespace

std::optional<SFileIdentity> IdentityOfName(const std::string& strName) {
    struct stat status {};
    if (strName.empty() || ::stat(strName.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return IdentityOfStatus(status);
}

std::string CleanAbsoluteName(const std::string& strName) {
    std::error_code error;
    std::filesystem::path path = std::filesystem::absolute(strName, error).lexically_normal();
    std::string strClean = path.string();
    // Normalising keeps a slash at the end: "/a/b/../" becomes "/a/" and here "/a". The length
    // check leaves the root "/" whole.
    while (strClean.size() > 1 && strClean.back() == '/') {
        strClean.pop_back();
    }
    return strClean;
}

std::optional<SFileIdentity> DescriptorIdentity(int nFd) {
    struct stat status {};
    if (nFd < 0 || ::fstat(nFd, &status) != 0) {
        return std::nullopt;
    }
    return IdentityOfStatus(status);
}

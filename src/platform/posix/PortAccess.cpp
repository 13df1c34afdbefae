// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortAccess.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>

namespace {

// Answers three questions about a port's device node: whether this process is denied it and could
// join a group to get in, whether it opens as a terminal, and which other processes have it open.
// The first two ask the system about the path itself, while the last walks /proc and compares
// device numbers, so a holder is found whatever name it opened the device under.
constexpr gid_t kRootGroupId = 0;
const char* const kProcessFolder = "/proc";

// Joining a group helps only when its members may both read and write, and root's group is not
// one to hand out.
bool IsGroupToJoin(const struct stat& status) {
    constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
    return (status.st_mode & kGroupReadWrite) == kGroupReadWrite && status.st_gid != kRootGroupId;
}

// getgrgid gives null for an id without an entry, and otherwise a pointer to storage that a later
// call may overwrite, so the name is copied out at once.
std::optional<std::string> GroupName(gid_t nGroupId) {
    const group* pGroup = ::getgrgid(nGroupId);
    return pGroup != nullptr ? std::optional<std::string>(pGroup->gr_name) : std::nullopt;
}

// The process id a folder of /proc is named after; none for its other entries.
std::optional<long> ProcessIdOf(const dirent& entry) {
    char* pEnd = nullptr;
    const long nProcessId = std::strtol(entry.d_name, &pEnd, 10);
    // For "12ab" strtol stops at the a, and "self" yields 0, so neither passes.
    return nProcessId > 0 && *pEnd == '\0' ? std::optional<long>(nProcessId) : std::nullopt;
}

template <typename TTake>
void ForEachEntry(const std::string& strFolder, TTake take) {
    DIR* pFolder = ::opendir(strFolder.c_str());
    // A process may end during the walk, or keep its fd folder closed to this user; it then counts
    // as having no entries.
    if (pFolder == nullptr) {
        return;
    }
    while (const dirent* pEntry = ::readdir(pFolder)) {
        take(*pEntry);
    }
    ::closedir(pFolder);
}

// Whether one of the process's descriptors leads to the device node.
bool HoldsDevice(const std::string& strProcess, dev_t nDevice) {
    bool bHolds = false;
    ForEachEntry(strProcess + "/fd", [&](const dirent& entry) {
        struct stat status {};
        const std::string strDescriptor = strProcess + "/fd/" + entry.d_name;
        // stat follows the descriptor's link to the node; once one matches, the remaining entries
        // are listed but not looked up.
        if (!bHolds && ::stat(strDescriptor.c_str(), &status) == 0 && S_ISCHR(status.st_mode) &&
            status.st_rdev == nDevice) {
            bHolds = true;
        }
    });
    return bHolds;
}

std::string Trimmed(const std::string& strText) {
    const char* const kBlanks = " \t\r\n\v\f";
    const size_t nFirst = strText.find_first_not_of(kBlanks);
    if (nFirst == std::string::npos) {
        return {};
    }
    // For " ab\n" the first kept character is at 1 and the last at 2, so 2 - 1 + 1 = 2 characters
    // remain.
    return strText.substr(nFirst, strText.find_last_not_of(kBlanks) - nFirst + 1);
}

std::string ProgramName(const std::string& strProcess) {
    std::ifstream comm(strProcess + "/comm", std::ios::binary);
    std::string strName((std::istreambuf_iterator<char>(comm)), std::istreambuf_iterator<char>());
    return Trimmed(strName);
}

}  // namespace

std::optional<SDeniedPort> DeniedPortAccess(const std::string& strDevice) {
    // Only EACCES counts as denied: a missing node gives ENOENT, and so no result.
    if (::access(strDevice.c_str(), R_OK | W_OK) == 0 || errno != EACCES) {
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(strDevice.c_str(), &status) == 0 && IsGroupToJoin(status)) {
        return SDeniedPort{true, GroupName(status.st_gid)};
    }
    return SDeniedPort{false, std::nullopt};
}

EPortProbe ProbePortDevice(const std::string& strDevice) {
    if (::access(strDevice.c_str(), R_OK | W_OK) != 0) {
        return EPortProbe::NotOpenable;
    }
    // O_NONBLOCK keeps the open from waiting for a modem's carrier, and O_NOCTTY keeps the port
    // from becoming this process's controlling terminal.
    const int nFd = ::open(strDevice.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (nFd < 0) {
        return errno == EBUSY ? EPortProbe::Busy : EPortProbe::NotOpenable;
    }
    const bool bTerminal = ::isatty(nFd) != 0;
    ::close(nFd);
    return bTerminal ? EPortProbe::Terminal : EPortProbe::NoTerminal;
}

std::vector<SPortHolder> ProgramsHoldingDevice(const std::string& strDevice) {
    struct stat device {};
    if (::stat(strDevice.c_str(), &device) != 0 || !S_ISCHR(device.st_mode)) {
        return {};
    }
    // Keyed by process id, so the result ascends by id whatever order readdir gives.
    std::map<long, std::string> holders;
    ForEachEntry(kProcessFolder, [&](const dirent& entry) {
        const std::optional<long> nProcessId = ProcessIdOf(entry);
        if (!nProcessId || *nProcessId == long(::getpid())) {
            return;
        }
        const std::string strProcess = std::string(kProcessFolder) + '/' + entry.d_name;
        if (HoldsDevice(strProcess, device.st_rdev)) {
            holders[*nProcessId] = ProgramName(strProcess);
        }
    });
    std::vector<SPortHolder> programs;
    for (const auto& [nProcessId, strName] : holders) {
        programs.push_back({nProcessId, strName});
    }
    return programs;
}

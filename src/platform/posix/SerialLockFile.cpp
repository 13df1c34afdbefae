// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/posix/SerialLockFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {
// Where serial-port lock files are kept, in the order Qt looks for them, the temporary folder
// last.
constexpr const char* kLockFolders[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                        "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                        "/var/lock/lockdev", "/run/lock"};
constexpr const char* kDeviceFolder = "/dev/";
constexpr const char* kLockPrefix = "LCK..";
constexpr const char* kMachineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
constexpr const char* kBootIdFile = "/proc/sys/kernel/random/boot_id";
constexpr mode_t kLockFileMode = 0644;

std::string FirstLineOf(const char* pszPath) {
    std::ifstream file(pszPath);
    std::string strLine;
    std::getline(file, strLine);
    return strLine;
}

std::string MachineId() {
    for (const char* pszPath : kMachineIdFiles) {
        if (std::string strId = FirstLineOf(pszPath); !strId.empty()) {
            return strId;
        }
    }
    return {};
}

std::string HostName() {
    char szName[256] = {};
    return gethostname(szName, sizeof szName - 1) == 0 ? std::string(szName) : std::string();
}

// The process id, the program, the host, the machine and the boot: what Qt reads to tell a
// live lock from one left behind by a process that has gone.
std::string LockContent() {
    return std::to_string(getpid()) + '\n' + program_invocation_short_name + '\n' + HostName() +
           '\n' + MachineId() + '\n' + FirstLineOf(kBootIdFile) + '\n';
}

// The first folder that holds the lock already or may be written, as Qt chooses.
std::string LockFolderFor(const std::string& strName) {
    const char* pszTemp = std::getenv("TMPDIR");
    std::string astrFolders[std::size(kLockFolders) + 1];
    std::copy(std::begin(kLockFolders), std::end(kLockFolders), astrFolders);
    astrFolders[std::size(kLockFolders)] = pszTemp && *pszTemp ? pszTemp : "/tmp";
    for (const std::string& strFolder : astrFolders) {
        if (access(strFolder.c_str(), R_OK) != 0) {
            continue;
        }
        if (access((strFolder + '/' + strName).c_str(), F_OK) == 0 ||
            access(strFolder.c_str(), W_OK) == 0) {
            return strFolder;
        }
    }
    return {};
}

bool IsProcessAlive(long nPid) {
    return nPid > 0 && (kill(static_cast<pid_t>(nPid), 0) == 0 || errno == EPERM);
}

// Whether the process still runs the program the lock names. Process ids come round again (the
// kernel hands out at most pid_max of them), so a lock left behind by a killed program may name a
// process that took its id since; Qt's lock files tell them apart by the program's name, and so
// does this. A lock without a name, or a process whose program cannot be read, counts as the same.
bool IsSameProgram(long nPid, const std::string& strProgram) {
    if (strProgram.empty()) {
        return true;
    }
    char szTarget[4096] = {};
    const std::string strExe = "/proc/" + std::to_string(nPid) + "/exe";
    const ssize_t nLength = readlink(strExe.c_str(), szTarget, sizeof szTarget - 1);
    if (nLength <= 0) {
        return true;
    }
    const std::string_view target(szTarget, size_t(nLength));
    const size_t nSlash = target.rfind('/');
    return target.substr(nSlash == std::string_view::npos ? 0 : nSlash + 1) == strProgram;
}

// Held while its process lives, or while another open file holds its lock as Qt's do.
bool IsHeld(const std::string& strPath) {
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        return errno != ENOENT;
    }
    const bool bLocked = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    if (bLocked) {
        return true;
    }
    std::ifstream file(strPath);
    std::string strPid;
    std::string strProgram;
    std::getline(file, strPid);
    std::getline(file, strProgram);
    char* pEnd = nullptr;
    const long nPid = std::strtol(strPid.c_str(), &pEnd, 10);
    return pEnd != strPid.c_str() && IsProcessAlive(nPid) && IsSameProgram(nPid, strProgram);
}

bool WriteAll(int fd, const std::string& strText) {
    size_t nDone = 0;
    while (nDone < strText.size()) {
        const ssize_t nWritten = write(fd, strText.data() + nDone, strText.size() - nDone);
        if (nWritten < 0 && errno == EINTR) {
            continue;
        }
        if (nWritten <= 0) {
            return false;
        }
        nDone += size_t(nWritten);
    }
    return true;
}

int CreateLock(const std::string& strPath) {
    const int fd =
        open(strPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kLockFileMode);
    if (fd < 0) {
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAll(fd, LockContent())) {
        close(fd);
        unlink(strPath.c_str());
        return -1;
    }
    return fd;
}
}  // namespace

std::string SerialLockFileName(const std::string& strDevice) {
    std::string strName = strDevice.rfind(kDeviceFolder, 0) == 0
                              ? strDevice.substr(std::char_traits<char>::length(kDeviceFolder))
                              : strDevice;
    for (char& ch : strName) {
        if (ch == '/') {
            ch = '_';
        }
    }
    return kLockPrefix + strName;
}

std::string SerialLockFilePath(const std::string& strDevice) {
    const std::string strName = SerialLockFileName(strDevice);
    const std::string strFolder = LockFolderFor(strName);
    return strFolder.empty() ? std::string() : strFolder + '/' + strName;
}

CSerialLockFile::~CSerialLockFile() {
    Release();
}

bool CSerialLockFile::Take(const std::string& strDevice) {
    Release();
    const std::string strPath = SerialLockFilePath(strDevice);
    if (strPath.empty()) {
        return false;
    }
    int fd = CreateLock(strPath);
    if (fd < 0 && errno == EEXIST && !IsHeld(strPath)) {
        unlink(strPath.c_str());
        fd = CreateLock(strPath);
    }
    if (fd < 0) {
        return false;
    }
    m_fd = fd;
    m_strPath = strPath;
    return true;
}

void CSerialLockFile::Release() {
    if (m_fd < 0) {
        return;
    }
    unlink(m_strPath.c_str());
    close(m_fd);
    m_fd = -1;
    m_strPath.clear();
}

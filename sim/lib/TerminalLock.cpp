// SPDX-License-Identifier: GPL-3.0-or-later
#include "TerminalLock.h"

#include <signal.h>
#include <unistd.h>

#include <QFile>
#include <list>

#include "CPseudoTerminal.h"

namespace {

// Where serial-port lock files are kept, in the order Qt SerialPort looks.
constexpr const char* kLockDirectories[] = {"/var/lock",         "/etc/locks", "/var/spool/locks",
                                            "/var/spool/uucp",   "/tmp",       "/var/tmp",
                                            "/var/lock/lockdev", "/run/lock"};
constexpr const char* kDevicePrefix = "/dev/";
constexpr int kMaxSkippedTerminals = 16;

std::string LockFileName(const std::string& strSlavePath) {
    std::string strName = strSlavePath.rfind(kDevicePrefix, 0) == 0
                              ? strSlavePath.substr(std::char_traits<char>::length(kDevicePrefix))
                              : strSlavePath;
    for (char& ch : strName) {
        if (ch == '/') {
            ch = '_';
        }
    }
    return "LCK.." + strName;
}

bool IsHeldByLiveProcess(const QString& strLockPath) {
    QFile file(strLockPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    bool bOk = false;
    const qint64 nPid = file.readLine().trimmed().toLongLong(&bOk);
    return bOk && nPid > 0 && kill(static_cast<pid_t>(nPid), 0) == 0;
}

}  // namespace

bool IsTerminalLocked(const std::string& strSlavePath) {
    const std::string strFile = LockFileName(strSlavePath);
    for (const char* pDirectory : kLockDirectories) {
        if (IsHeldByLiveProcess(QString::fromStdString(std::string(pDirectory) + "/" + strFile))) {
            return true;
        }
    }
    return false;
}

bool OpenUnlockedTerminal(CPseudoTerminal& pty) {
    if (!pty.IsOpen() && !pty.Open()) {
        return false;
    }
    // Held open while looking further, so that the kernel does not hand them out again.
    std::list<CPseudoTerminal> skipped;
    while (IsTerminalLocked(pty.SlavePath()) && skipped.size() < kMaxSkippedTerminals) {
        skipped.emplace_back().Swap(pty);
        if (!pty.Open()) {
            return false;
        }
    }
    return !IsTerminalLocked(pty.SlavePath());
}

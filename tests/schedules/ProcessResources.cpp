// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <thread>

namespace {

// Reads from /proc and the lock folders what this process holds: descriptors, serial port locks
// and resident memory. The descriptor count covers the whole process, so a test takes it once as a
// baseline and later waits for it to return, as other threads may still be closing theirs.
constexpr int kFdPollIntervalMs = 5;
// Where Qt SerialPort looks for a writable folder for its lock files.
const char* const kLockFolders[] = {"/var/lock",       "/etc/locks", "/var/spool/locks",
                                    "/var/spool/uucp", "/tmp",       "/var/tmp"};

// QDir::System is needed because descriptors can lead to sockets, pipes and devices, which QDir
// otherwise leaves out.
QStringList FdEntries() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

}  // namespace

int CountOpenFds() {
    // The listing itself holds one descriptor while it reads the folder.
    return static_cast<int>(FdEntries().size()) - 1;
}

std::string ListOpenFds() {
    std::string strList;
    // The listing's own descriptor appears here too, so there is one line more than CountOpenFds
    // counts.
    for (const QString& strFd : FdEntries()) {
        const QString strTarget =
            QFileInfo(QStringLiteral("/proc/self/fd/") + strFd).symLinkTarget();
        strList += strFd.toStdString() + " -> " + strTarget.toStdString() + "\n";
    }
    return strList;
}

int CountOwnPortLocks() {
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    QStringList folders;
    int nLocks = 0;
    for (const char* pszFolder : kLockFolders) {
        // The canonical path is empty for a missing folder and equal for two names of one folder,
        // which would otherwise have its locks counted twice.
        const QString strFolder = QFileInfo(QString::fromLatin1(pszFolder)).canonicalFilePath();
        if (strFolder.isEmpty() || folders.contains(strFolder)) {
            continue;
        }
        folders.append(strFolder);
        const QDir folder(strFolder);
        for (const QString& strName : folder.entryList({QStringLiteral("LCK..*")}, QDir::Files)) {
            QFile lock(folder.filePath(strName));
            // The process id may be padded with blanks, hence the trimming; locks of other
            // processes don't match.
            if (lock.open(QIODevice::ReadOnly) && lock.readLine().trimmed() == pid) {
                ++nLocks;
            }
        }
    }
    return nLocks;
}

int64_t ResidentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // "VmRSS:   5120 kB" loses its six-character label and gives 5120.
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

int WaitForFdCount(int nExpected, int nTimeoutMs) {
    QElapsedTimer clock;
    clock.start();
    int nCount = CountOpenFds();
    while (nCount != nExpected && clock.elapsed() < nTimeoutMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kFdPollIntervalMs));
        nCount = CountOpenFds();
    }
    // After a timeout this is simply the last count, so the caller must compare it with the
    // expected one.
    return nCount;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PortInUse.h"
#include "cli/CoreText.h"

#include <QStringList>

#include "cli/CliTexts.h"
#include "serial/AttachRules.h"
#include "serial/CSerialPort.h"
#include "serial/PortName.h"

#ifndef Q_OS_WIN
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <map>
#endif

namespace {

// The same open as an attach routine's, closed at once.
bool OpensNow(const QString& strPortName) {
    CSerialPort port;
    return port.Open(ToCore(strPortName), true, kLineBaudRate);
}

#ifdef Q_OS_WIN
bool IsHeldElsewhere(const QString& strPortName, const QString&) {
    return !OpensNow(strPortName);
}

QStringList ProgramsHolding(const QString&) {
    return {};
}
#else
const char* const kProcessFolder = "/proc";

// A terminal this user may open that refuses to open now: held exclusively (TIOCEXCL), or
// locked as the attach routines' open locks it. A device that is no terminal is not a port.
bool IsHeldElsewhere(const QString& strPortName, const QString& strDevice) {
    const QByteArray path = strDevice.toLocal8Bit();
    if (access(path.constData(), R_OK | W_OK) != 0) {
        return false;
    }
    const int fd = open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == EBUSY;
    }
    const bool bTerminal = isatty(fd) != 0;
    close(fd);
    return bTerminal && !OpensNow(strPortName);
}

// The process id a folder of /proc is named after; none for its other entries.
std::optional<long> ProcessIdOf(const dirent& entry) {
    char* pEnd = nullptr;
    const long nProcessId = std::strtol(entry.d_name, &pEnd, 10);
    return nProcessId > 0 && *pEnd == '\0' ? std::optional<long>(nProcessId) : std::nullopt;
}

template <typename TTake>
void ForEachEntry(const QByteArray& folder, TTake take) {
    DIR* pFolder = opendir(folder.constData());
    if (pFolder == nullptr) {
        return;
    }
    while (const dirent* pEntry = readdir(pFolder)) {
        take(*pEntry);
    }
    closedir(pFolder);
}

// Whether one of the process's descriptors leads to the device node.
bool HoldsDevice(const QByteArray& process, dev_t nDevice) {
    bool bHolds = false;
    ForEachEntry(process + "/fd", [&](const dirent& entry) {
        struct stat status {};
        const QByteArray descriptor = process + "/fd/" + entry.d_name;
        if (!bHolds && stat(descriptor.constData(), &status) == 0 && S_ISCHR(status.st_mode) &&
            status.st_rdev == nDevice) {
            bHolds = true;
        }
    });
    return bHolds;
}

QString ProgramName(const QByteArray& process) {
    QFile comm(QString::fromLocal8Bit(process + "/comm"));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll()).trimmed()
                                          : QString();
}

// Every other process that has the device open, in the order of its id.
QStringList ProgramsHolding(const QString& strDevice) {
    struct stat device {};
    if (stat(strDevice.toLocal8Bit().constData(), &device) != 0 || !S_ISCHR(device.st_mode)) {
        return {};
    }
    std::map<long, QString> holders;
    ForEachEntry(kProcessFolder, [&](const dirent& entry) {
        const std::optional<long> nProcessId = ProcessIdOf(entry);
        if (!nProcessId || *nProcessId == long(getpid())) {
            return;
        }
        const QByteArray process = QByteArray(kProcessFolder) + '/' + entry.d_name;
        if (HoldsDevice(process, device.st_rdev)) {
            holders[*nProcessId] = ProgramName(process);
        }
    });
    QStringList programs;
    for (const auto& [nProcessId, strName] : holders) {
        programs.append(clitext::kPortHolder.toString().arg(strName).arg(nProcessId));
    }
    return programs;
}
#endif

}  // namespace

std::optional<QString> PortInUseHintFor(const QString& strPortName) {
    const QString strDevice = FromCore(DeviceForPortName(ToCore(strPortName)));
    if (strDevice.isEmpty() || !IsHeldElsewhere(strPortName, strDevice)) {
        return std::nullopt;
    }
    const QStringList programs = ProgramsHolding(strDevice);
    if (programs.isEmpty()) {
        return clitext::kPortInUseHint.toString().arg(strDevice);
    }
    return clitext::kPortInUseByHint.toString().arg(strDevice,
                                                    programs.join(clitext::kPortHolderSeparator));
}

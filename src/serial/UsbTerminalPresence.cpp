// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbTerminalPresence.h"

#include <QDir>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace {
// Every device behind a USB host controller sits below a "usbN" node of the device tree.
constexpr QStringView kUsbPathPart = u"/usb";
constexpr const char* kUsbSerialDevices = "/bus/usb-serial/devices";
constexpr const char* kAcmDriver = "/bus/usb/drivers/cdc_acm";
constexpr const char* kUsbBus = "/sys/bus/usb";

// Whether the folder holds an entry whose name has the character (any entry for none); a
// missing folder holds none: its driver is not loaded. Names only, no look at the entries.
bool HasEntryWith(const QString& strDir, char chInName) {
#ifndef Q_OS_UNIX
    const QStringList names =
        QDir(strDir).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(names.begin(), names.end(), [&](const QString& strName) {
        return chInName == '\0' || strName.contains(QLatin1Char(chInName));
    });
#else
    DIR* pDir = opendir(QFile::encodeName(strDir).constData());
    if (pDir == nullptr) {
        return false;
    }
    bool bFound = false;
    for (const dirent* pEntry = readdir(pDir); pEntry != nullptr && !bFound;
         pEntry = readdir(pDir)) {
        const QByteArray name(pEntry->d_name);
        bFound = name != "." && name != ".." && (chInName == '\0' || name.contains(chInName));
    }
    closedir(pDir);
    return bFound;
#endif
}
}  // namespace

bool AnyUsbSerialInterface(const std::string& strSysDir) {
    const QString strSys = QString::fromStdString(strSysDir);
    // Interfaces bound to the driver show as links named like "1-1:1.0".
    return HasEntryWith(strSys + kUsbSerialDevices, '\0') || HasEntryWith(strSys + kAcmDriver, ':');
}

bool AnyTerminalOnUsb(const std::string& strTtyClassDir) {
    const QDir ttys(QString::fromStdString(strTtyClassDir));
    if (!ttys.exists()) {
        return true;
    }
    const QFileInfoList entries =
        ttys.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.symLinkTarget().contains(kUsbPathPart)) {
            return true;
        }
    }
    return false;
}

bool MayHaveUsbSerialPorts() {
#ifdef Q_OS_LINUX
    if (QFileInfo::exists(kUsbBus)) {
        return AnyUsbSerialInterface("/sys");
    }
    return AnyTerminalOnUsb("/sys/class/tty");
#else
    return true;
#endif
}

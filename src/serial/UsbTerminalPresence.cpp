// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbTerminalPresence.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Every device behind a USB host controller sits below a "usbN" node of the device tree.
constexpr QStringView kUsbPathPart = u"/usb";
}  // namespace

bool AnyTerminalOnUsb(const QString& strTtyClassDir) {
    const QDir ttys(strTtyClassDir);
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
    return AnyTerminalOnUsb(QStringLiteral("/sys/class/tty"));
#else
    return true;
#endif
}

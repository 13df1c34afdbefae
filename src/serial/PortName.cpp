// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortName.h"

#include <QFileInfo>

namespace {
constexpr QStringView kDevicePathPrefix = u"COM:";
}

QString PortNameForDevice(const QString& strDevicePath) {
    return kDevicePathPrefix.toString() + strDevicePath;
}

QString DeviceForPortName(const QString& strPortName) {
#ifdef Q_OS_WIN
    return strPortName;
#else
    if (!strPortName.startsWith(kDevicePathPrefix)) {
        return QString();
    }
    const QString strPath = strPortName.mid(kDevicePathPrefix.size());
    if (strPath.isEmpty()) {
        return QString();
    }
    return QFileInfo(strPath).canonicalFilePath();
#endif
}

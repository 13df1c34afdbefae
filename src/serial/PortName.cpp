// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortName.h"

#include <QFileInfo>

namespace {
constexpr QStringView kDevicePathPrefix = u"COM:";
}

QString PortNameForDevice(const QString& strDevicePath) {
    return kDevicePathPrefix.toString() + strDevicePath;
}

QString ShownPortName(const QString& strPortName) {
    return strPortName.startsWith(kDevicePathPrefix) ? strPortName.mid(kDevicePathPrefix.size())
                                                     : strPortName;
}

QString ShownFriendlyName(const QString& strFriendlyName, const QString& strPortName) {
    const qsizetype nAt = strPortName.isEmpty() ? -1 : strFriendlyName.indexOf(strPortName);
    if (nAt < 0) {
        return strFriendlyName;
    }
    QString strShown = strFriendlyName;
    return strShown.replace(nAt, strPortName.size(), ShownPortName(strPortName));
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

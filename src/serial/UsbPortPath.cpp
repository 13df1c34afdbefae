// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbPortPath.h"

#include <QFileInfo>

#include "serial/UsbLocationRules.h"

namespace {

QString PortPathOfTerminal(const QString& strTtyClassDir, const QString& strTerminal) {
    if (strTerminal.isEmpty() || strTerminal.contains(u'/')) {
        return QString();
    }
    // The interface ("1-1.2:1.0") and a usb-serial port ("ttyUSB0") stand between the terminal
    // and its USB device.
    QString strDir = QFileInfo(strTtyClassDir + u'/' + strTerminal + QStringLiteral("/device"))
                         .canonicalFilePath();
    while (!strDir.isEmpty() && strDir != u"/") {
        const QString strName = QFileInfo(strDir).fileName();
        if (IsUsbPortPath(strName.toStdString())) {
            return strName;
        }
        strDir = QFileInfo(strDir).path();
    }
    return QString();
}

}  // namespace

std::string UsbPortPathOfTerminal(const std::string& strTtyClassDir,
                                  const std::string& strTerminal) {
    return PortPathOfTerminal(QString::fromStdString(strTtyClassDir),
                              QString::fromStdString(strTerminal))
        .toStdString();
}

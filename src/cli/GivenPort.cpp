// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenPort.h"

#include <QFileInfo>

#include "app/ControlIds.h"
#include "cli/CliTexts.h"
#include "serial/AttachRules.h"
#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"

namespace {

constexpr QStringView kPortNameMark = u"COM";
constexpr QStringView kDevicePortMark = u"COM:";
// Where the hexadecimal ids stand in an identity "vid_vvvv&pid_pppp".
constexpr qsizetype kVendorIdAt = 4;
constexpr qsizetype kProductIdAt = 13;
constexpr qsizetype kIdDigits = 4;
constexpr int kHexBase = 16;

uint16_t IdAt(QStringView identity, qsizetype nAt) {
    return identity.mid(nAt, kIdDigits).toUShort(nullptr, kHexBase);
}

// The attach routines read a port name up to its first ")", so a path that holds one is given
// as the device it leads to, which the port opens anyway.
QString PortNameForPath(const QString& strPath) {
    const QString strDevice = QFileInfo(strPath).canonicalFilePath();
    return PortNameForDevice(strDevice.isEmpty() ? strPath : strDevice);
}

}  // namespace

SSerInfo GivenPortEntry(int32_t nDeviceKind, const QString& strPort) {
    const QStringView identity = nDeviceKind == DEVICE_ORNIII ? kOrniiiPortId : kUsbAdapterIds[0];
    QString strPortName;
    if (strPort.startsWith(kDevicePortMark)) {
        strPortName = PortNameForPath(strPort.mid(kDevicePortMark.size()));
    } else if (strPort.startsWith(kPortNameMark)) {
        strPortName = strPort;
    } else {
        strPortName = PortNameForPath(strPort);
    }
    return FormatSystemDevice(IdAt(identity, kVendorIdAt), IdAt(identity, kProductIdAt), QString(),
                              clitext::kGivenPortDescription.toString(), strPortName);
}

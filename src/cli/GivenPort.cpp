// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/GivenPort.h"

#include "app/ControlIds.h"
#include "cli/CliTexts.h"
#include "serial/AttachRules.h"
#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"

namespace {

constexpr QStringView kPortNameMark = u"COM";
// Where the hexadecimal ids stand in an identity "vid_vvvv&pid_pppp".
constexpr qsizetype kVendorIdAt = 4;
constexpr qsizetype kProductIdAt = 13;
constexpr qsizetype kIdDigits = 4;
constexpr int kHexBase = 16;

uint16_t IdAt(QStringView identity, qsizetype nAt) {
    return identity.mid(nAt, kIdDigits).toUShort(nullptr, kHexBase);
}

}  // namespace

SSerInfo GivenPortEntry(int32_t nDeviceKind, const QString& strPort) {
    const QStringView identity = nDeviceKind == DEVICE_ORNIII ? kOrniiiPortId : kUsbAdapterIds[0];
    const QString strPortName =
        strPort.startsWith(kPortNameMark) ? strPort : PortNameForDevice(strPort);
    return FormatSystemDevice(IdAt(identity, kVendorIdAt), IdAt(identity, kProductIdAt), QString(),
                              clitext::kGivenPortDescription.toString(), strPortName);
}

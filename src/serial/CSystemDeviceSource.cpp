// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSystemDeviceSource.h"

#include <QSerialPortInfo>
#include <algorithm>

#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"
#include "serial/UsbTerminalPresence.h"

namespace {
QString PortNameOf(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return PortNameForDevice(info.systemLocation());
#endif
}
}  // namespace

CSerInfoArray CSystemDeviceSource::ListDevices() const {
    if (!MayHaveUsbSerialPorts()) {
        return {};
    }
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    CSerInfoArray list;
    for (const QSerialPortInfo& info : ports) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) {
            continue;
        }
        list.append(FormatSystemDevice(info.vendorIdentifier(), info.productIdentifier(),
                                       info.serialNumber(), info.description(), PortNameOf(info)));
    }
    return list;
}

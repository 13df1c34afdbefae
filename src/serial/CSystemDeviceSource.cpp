// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CSystemDeviceSource.h"

#include <QSerialPortInfo>
#include <algorithm>

#include "serial/DeviceEntryRules.h"
#include "serial/PortName.h"
#include "serial/UsbPortPath.h"
#include "serial/UsbTerminalPresence.h"

namespace {
QString PortNameOf(const QSerialPortInfo& info) {
#ifdef Q_OS_WIN
    return info.portName();
#else
    return QString::fromStdString(PortNameForDevice(info.systemLocation().toStdString()));
#endif
}

// Windows tells no socket here; the serial number stands in for the location there.
SUsbLocation LocationOf(const QSerialPortInfo& info) {
#ifdef Q_OS_LINUX
    return SUsbLocation{UsbPortPathOfTerminal("/sys/class/tty", info.portName().toStdString()),
                        info.serialNumber().toStdString()};
#else
    return SUsbLocation{std::string(), info.serialNumber().toStdString()};
#endif
}
}  // namespace

std::vector<SSerInfo> CSystemDeviceSource::ListDevices() const {
    if (!MayHaveUsbSerialPorts()) {
        return {};
    }
    QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.portName() < b.portName();
    });
    std::vector<SSerInfo> list;
    for (const QSerialPortInfo& info : ports) {
        if (!info.hasVendorIdentifier() || !info.hasProductIdentifier()) {
            continue;
        }
        SSerInfo entry = FormatSystemDevice(
            info.vendorIdentifier(), info.productIdentifier(), info.serialNumber().toStdString(),
            info.description().toStdString(), PortNameOf(info).toStdString());
        entry.location = LocationOf(info);
        list.push_back(std::move(entry));
    }
    return list;
}

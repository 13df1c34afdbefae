// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/DeviceDiscovery.h"

#include <QString>

#include "serial/AttachRules.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/CSerialPort.h"
#include "serial/CSystemDeviceSource.h"
#include "serial/CWatchedDeviceSource.h"
#include "serial/UsbLocationRules.h"

#include <algorithm>

namespace {
constexpr const char* kDeviceListVariable = "KELVORAN_DEVICE_LIST";

std::shared_ptr<CDeviceSource>& ChosenSource() {
    static std::shared_ptr<CDeviceSource> source;
    return source;
}
}  // namespace

// A new port makes its node in /dev; udev then writes what it learnt of it under /run/udev/data,
// from which the port's USB identity is read.
std::shared_ptr<const CDeviceSource> DefaultDeviceSource() {
    static const auto systemSource = std::make_shared<const CWatchedDeviceSource>(
        std::make_unique<CSystemDeviceSource>(),
        QStringList{QStringLiteral("/dev"), QStringLiteral("/run/udev/data")});
    const QString strListFile = qEnvironmentVariable(kDeviceListVariable);
    if (!strListFile.isEmpty()) {
        return std::make_shared<const CDeviceListFileSource>(strListFile);
    }
    return systemSource;
}

void CSerialPort::EnumUsbDevices(CSerInfoArray& list) {
    const std::shared_ptr<const CDeviceSource> source = ChosenSource();
    for (const SSerInfo& info : (source ? source : DefaultDeviceSource())->ListDevices()) {
        if (!info.strFriendlyName.isEmpty()) {
            list.append(info);
        }
    }
}

void CSerialPort::SetDeviceSource(std::shared_ptr<CDeviceSource> source) {
    ChosenSource() = std::move(source);
}

bool IsOrniiiPortListedAt(const SUsbLocation& location) {
    CSerInfoArray devices;
    CSerialPort::EnumUsbDevices(devices);
    return std::any_of(devices.begin(), devices.end(), [&](const SSerInfo& info) {
        return IsOrniiiPortPath(info.strDevicePath) && IsSameUsbDevice(location, info.location);
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/DeviceDiscovery.h"

#include "serial/AttachRules.h"
#include "serial/CDeviceListFileSource.h"
#include "serial/CSerialPort.h"
#include "serial/CSystemDeviceSource.h"
#include "serial/CWatchedDeviceSource.h"
#include "serial/UsbLocationRules.h"

#include <algorithm>
#include <cstdlib>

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
        std::vector<std::string>{"/dev", "/run/udev/data"});
    const char* pListFile = std::getenv(kDeviceListVariable);
    if (pListFile != nullptr && *pListFile != '\0') {
        return std::make_shared<const CDeviceListFileSource>(pListFile);
    }
    return systemSource;
}

void CSerialPort::EnumUsbDevices(std::vector<SSerInfo>& list) {
    const std::shared_ptr<const CDeviceSource> source = ChosenSource();
    for (const SSerInfo& info : (source ? source : DefaultDeviceSource())->ListDevices()) {
        if (!info.strFriendlyName.empty()) {
            list.push_back(info);
        }
    }
}

void CSerialPort::SetDeviceSource(std::shared_ptr<CDeviceSource> source) {
    ChosenSource() = std::move(source);
}

bool IsOrniiiPortListedAt(const SUsbLocation& location) {
    std::vector<SSerInfo> devices;
    CSerialPort::EnumUsbDevices(devices);
    return std::any_of(devices.begin(), devices.end(), [&](const SSerInfo& info) {
        return IsOrniiiPortPath(info.strDevicePath) && IsSameUsbDevice(location, info.location);
    });
}

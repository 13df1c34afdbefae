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
#include <mutex>

namespace {
constexpr const char* kDeviceListVariable = "KELVORAN_DEVICE_LIST";

std::shared_ptr<CDeviceSource>& ChosenSource() {
    static std::shared_ptr<CDeviceSource> source;
    return source;
}
std::shared_ptr<const CDeviceSource> SystemDeviceSource() {
    static const auto systemSource = std::make_shared<const CWatchedDeviceSource>(
        std::make_unique<CSystemDeviceSource>(), std::make_unique<CDeviceChangeWatch>());
    return systemSource;
}

// One source a file, kept while the variable names it, so that its watch sees every change made
// after its first listing.
std::shared_ptr<const CDeviceSource> ListFileSource(const char* pszPath) {
    static std::mutex mutex;
    static std::shared_ptr<const CDeviceListFileSource> fileSource;
    std::lock_guard lock(mutex);
    if (!fileSource || fileSource->Path() != pszPath) {
        fileSource = std::make_shared<const CDeviceListFileSource>(pszPath);
    }
    return fileSource;
}

std::shared_ptr<const CDeviceSource> DiscoverySource() {
    const std::shared_ptr<const CDeviceSource> source = ChosenSource();
    return source ? source : DefaultDeviceSource();
}
}  // namespace

std::shared_ptr<const CDeviceSource> DefaultDeviceSource() {
    const char* pListFile = std::getenv(kDeviceListVariable);
    if (pListFile != nullptr && *pListFile != '\0') {
        return ListFileSource(pListFile);
    }
    return SystemDeviceSource();
}

void CSerialPort::EnumUsbDevices(std::vector<SSerInfo>& list) {
    for (const SSerInfo& info : DiscoverySource()->ListDevices()) {
        if (!info.strFriendlyName.empty()) {
            list.push_back(info);
        }
    }
}

void CSerialPort::SetDeviceSource(std::shared_ptr<CDeviceSource> source) {
    ChosenSource() = std::move(source);
}

bool HasOrniiiPortAt(const std::vector<SSerInfo>& devices, const SUsbLocation& location) {
    return std::any_of(devices.begin(), devices.end(), [&](const SSerInfo& info) {
        return IsOrniiiPortPath(info.strDevicePath) && IsSameUsbDevice(location, info.location);
    });
}

bool IsOrniiiPortListedAt(const SUsbLocation& location) {
    std::vector<SSerInfo> devices;
    CSerialPort::EnumUsbDevices(devices);
    return HasOrniiiPortAt(devices, location);
}

EDeviceWait WaitForDeviceChange(uint32_t nTimeoutMs) {
    return DiscoverySource()->WaitForChange(nTimeoutMs);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortName.h"

#include "platform/PortDevice.h"

namespace {
constexpr std::string_view kDevicePathPrefix = "COM:";
}

std::string PortNameForDevice(std::string_view strDevicePath) {
    return std::string(kDevicePathPrefix) + std::string(strDevicePath);
}

std::string ShownPortName(std::string_view strPortName) {
    return std::string(strPortName.starts_with(kDevicePathPrefix)
                           ? strPortName.substr(kDevicePathPrefix.size())
                           : strPortName);
}

std::string ShownFriendlyName(std::string_view strFriendlyName, std::string_view strPortName) {
    const size_t nAt =
        strPortName.empty() ? std::string_view::npos : strFriendlyName.find(strPortName);
    std::string strShown(strFriendlyName);
    if (nAt == std::string_view::npos) {
        return strShown;
    }
    return strShown.replace(nAt, strPortName.size(), ShownPortName(strPortName));
}

std::string DeviceForPortName(std::string_view strPortName) {
    return SerialDeviceForPortName(strPortName);
}

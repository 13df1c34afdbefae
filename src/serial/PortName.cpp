// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortName.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
constexpr std::string_view kDevicePathPrefix = "COM:";
constexpr std::string_view kSystemPortPrefix = "COM";

// "COM" and a number: a port the system names itself, as Windows does.
bool IsSystemPortName(std::string_view strPortName) {
    if (!strPortName.starts_with(kSystemPortPrefix) ||
        strPortName.size() == kSystemPortPrefix.size()) {
        return false;
    }
    return std::all_of(strPortName.begin() + kSystemPortPrefix.size(), strPortName.end(),
                       [](char ch) { return ch >= '0' && ch <= '9'; });
}
}  // namespace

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
    if (IsSystemPortName(strPortName)) {
        return std::string(strPortName);
    }
    if (!strPortName.starts_with(kDevicePathPrefix)) {
        return std::string();
    }
    const std::string_view path = strPortName.substr(kDevicePathPrefix.size());
    if (path.empty()) {
        return std::string();
    }
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : canonical.string();
}

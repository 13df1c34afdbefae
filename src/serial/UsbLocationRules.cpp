// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbLocationRules.h"

#include "platform/UsbSerialRules.h"

namespace {
constexpr char kSerialSeparator = '/';
}  // namespace

bool IsSameUsbDevice(const SUsbLocation& recorded, const SUsbLocation& found) {
    if (!recorded.IsKnown()) {
        return true;
    }
    if (!recorded.strPortPath.empty() && !found.strPortPath.empty()) {
        return recorded.strPortPath == found.strPortPath;
    }
    return !recorded.strSerialNumber.empty() && recorded.strSerialNumber == found.strSerialNumber;
}

std::string FormatUsbLocation(const SUsbLocation& location) {
    if (location.strSerialNumber.empty()) {
        return location.strPortPath;
    }
    return location.strPortPath + kSerialSeparator + location.strSerialNumber;
}

std::optional<SUsbLocation> ParseUsbLocation(std::string_view text) {
    const size_t nSlash = text.find(kSerialSeparator);
    const std::string_view portPath = text.substr(0, nSlash);
    const std::string_view serial =
        nSlash == std::string_view::npos ? std::string_view() : text.substr(nSlash + 1);
    if (!portPath.empty() && !IsUsbPortPath(portPath)) {
        return std::nullopt;
    }
    SUsbLocation location{std::string(portPath), std::string(serial)};
    if (!location.IsKnown()) {
        return std::nullopt;
    }
    return location;
}

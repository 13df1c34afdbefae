// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/UsbLocationRules.h"

#include <algorithm>

namespace {
constexpr char kSerialSeparator = '/';
constexpr char kBusSeparator = '-';
constexpr char kHubSeparator = '.';

bool IsNumber(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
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

bool IsUsbPortPath(std::string_view text) {
    const size_t nDash = text.find(kBusSeparator);
    if (nDash == std::string_view::npos || !IsNumber(text.substr(0, nDash))) {
        return false;
    }
    std::string_view ports = text.substr(nDash + 1);
    for (;;) {
        const size_t nDot = ports.find(kHubSeparator);
        if (!IsNumber(ports.substr(0, nDot))) {
            return false;
        }
        if (nDot == std::string_view::npos) {
            return true;
        }
        ports.remove_prefix(nDot + 1);
    }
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

// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/DeviceEntryRules.h"

#include <string>

#include "common/TextTrim.h"
#include "platform/UsbSerialRules.h"
#include "serial/UsbLocationRules.h"

namespace {
constexpr char kFieldSeparator = '\t';
constexpr char kCommentMark = '#';
}  // namespace

std::optional<SSerInfo> ParseDeviceListLine(std::string_view line) {
    const std::string_view trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed.starts_with(kCommentMark)) {
        return std::nullopt;
    }
    const size_t nTab = trimmed.find(kFieldSeparator);
    if (nTab == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view path = Trimmed(trimmed.substr(0, nTab));
    std::string_view name = Trimmed(trimmed.substr(nTab + 1));
    SUsbLocation location;
    // A last column that is no location belongs to the name, as in lists written before
    // locations were.
    const size_t nLastTab = name.rfind(kFieldSeparator);
    if (nLastTab != std::string_view::npos) {
        if (const auto parsed = ParseUsbLocation(Trimmed(name.substr(nLastTab + 1)))) {
            location = *parsed;
            name = Trimmed(name.substr(0, nLastTab));
        }
    }
    if (path.empty() || name.empty()) {
        return std::nullopt;
    }
    return SSerInfo{std::string(path), std::string(name), location};
}

SSerInfo FormatSystemDevice(uint16_t nVendorId, uint16_t nProductId,
                            std::string_view strSerialNumber, std::string_view strDescription,
                            std::string_view strPortName) {
    SUsbInterfaceNames names =
        NameUsbInterface(nVendorId, nProductId, strSerialNumber, strDescription, strPortName);
    return SSerInfo{std::move(names.strDevicePath), std::move(names.strFriendlyName)};
}

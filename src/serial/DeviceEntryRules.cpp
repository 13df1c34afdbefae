// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/DeviceEntryRules.h"

#include <cstdio>
#include <string>

#include "common/TextTrim.h"
#include "serial/UsbLocationRules.h"

namespace {
constexpr char kFieldSeparator = '\t';
constexpr char kCommentMark = '#';
constexpr std::string_view kUsbDeviceInterfaceClass = "{a5dcbf10-6530-11d2-901f-00c04fb951ed}";

std::string HexId(uint16_t nId) {
    char acHex[8];
    std::snprintf(acHex, sizeof acHex, "%04x", unsigned{nId});
    return acHex;
}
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
    const std::string_view instance = strSerialNumber.empty() ? strPortName : strSerialNumber;
    const std::string strPath = "\\\\?\\usb#vid_" + HexId(nVendorId) + "&pid_" + HexId(nProductId) +
                                '#' + std::string(instance) + '#' +
                                std::string(kUsbDeviceInterfaceClass);
    const std::string strName = '(' + std::string(strPortName) + ") " + std::string(strDescription);
    return SSerInfo{strPath, std::string(Trimmed(strName))};
}

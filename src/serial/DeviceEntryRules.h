// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/SSerInfo.h"

// One line of a device-list file: "device path<TAB>friendly name", optionally followed by
// "<TAB>USB location" (see FormatUsbLocation). Comment lines ('#'), blank lines and lines without
// both first parts give none.
std::optional<SSerInfo> ParseDeviceListLine(std::string_view line);

// The entry of one USB serial port as the system lists it: a device interface path that holds
// the identity in lower-case hexadecimal after its start, and "(<port name>) <description>". The
// port comes first so that the first "COM" and the first "(COM" of the name are the port's,
// whatever the product string holds. The serial number stands in the path; without one the port
// name does.
SSerInfo FormatSystemDevice(uint16_t nVendorId, uint16_t nProductId,
                            std::string_view strSerialNumber, std::string_view strDescription,
                            std::string_view strPortName);

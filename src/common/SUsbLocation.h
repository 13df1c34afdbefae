// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Where a USB serial port sits: the socket it is plugged into and the serial number its device
// reports. Either part is empty where the platform does not tell it.
struct SUsbLocation {
    // The bus and the port path of the USB device, as Linux names it ("1-1.2": bus 1, port 1 of
    // the root hub, port 2 of the hub behind it).
    std::string strPortPath;
    std::string strSerialNumber;

    bool IsKnown() const { return !strPortPath.empty() || !strSerialNumber.empty(); }
    bool operator==(const SUsbLocation&) const = default;
};

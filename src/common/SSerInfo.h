// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "common/SUsbLocation.h"

// One present USB device interface.
struct SSerInfo {
    // Holds the USB identity as vid_vvvv&pid_pppp, never at its very start.
    std::string strDevicePath;
    // Ends with the port name in parentheses, such as "(COM3)" or "(COM:/dev/ttyUSB0)".
    std::string strFriendlyName;
    // Unknown where the platform does not tell it.
    SUsbLocation location = {};

    bool operator==(const SSerInfo&) const = default;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PortDevice.h"

#include "platform/win32/PortDeviceName.h"

std::string SerialDeviceForPortName(std::string_view portName) {
    return PortDevicePath(portName).empty() ? std::string() : std::string(portName);
}

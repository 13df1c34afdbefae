// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The device the serial line opens for a port name as the attach rules read it out of a
// friendly name. Windows opens its ports by their own names ("COM3"); elsewhere a port is named
// "COM:" and its device path, and the device is that path made canonical, so that a symbolic
// link names the same lock file as the device itself. Empty when the name names no device here.
std::string SerialDeviceForPortName(std::string_view portName);

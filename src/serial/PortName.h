// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Windows names its ports "COM3" and opens them by that name. Elsewhere a port's name is "COM:"
// and its device path, so that a friendly name such as "Bridge (COM:/dev/ttyUSB0)" still
// carries the port after a "COM".
std::string PortNameForDevice(std::string_view strDevicePath);

// A port name as the user reads and types it: "COM3" on Windows, the device path elsewhere. The
// "COM:" mark serves the attach rules alone and never reaches the user.
std::string ShownPortName(std::string_view strPortName);

// A friendly name as the user reads it: the port name it holds (as an attach rule read it) in
// the form ShownPortName gives.
std::string ShownFriendlyName(std::string_view strFriendlyName, std::string_view strPortName);

// The device that the port opens for a port name: the port's own name on Windows ("COM3"), the
// canonical device path elsewhere, so that a symbolic link names the same lock file as the
// device itself. Empty when the name names no existing device.
std::string DeviceForPortName(std::string_view strPortName);

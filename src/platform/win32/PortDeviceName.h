// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The device a port name opens: "\\.\COM3" for "COM3". Empty for a name that is no device's
// own: empty, or holding a separator that would reach into other namespaces.
std::wstring PortDevicePath(std::string_view portName);

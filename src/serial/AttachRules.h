// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Every family's line, whichever routine attaches it: 8 data bits, no parity, 1 stop bit.
inline constexpr uint32_t kLineBaudRate = 19200;
inline constexpr uint32_t kLineBitsPerByte = 10;

// The adapter of ESC and Zo-Ke devices: either identity, compared exactly.
inline constexpr std::string_view kUsbAdapterIds[] = {"vid_10c4&pid_ea60", "vid_10c8&pid_ea61"};
// The ORNIII port, compared with the path in upper case.
inline constexpr std::string_view kOrniiiPortId = "VID_0483&PID_5740";

// True when the identity stands in the path after its first character.
bool HasIdentityAfterStart(std::string_view strDevicePath, std::string_view identity);
bool IsUsbAdapterPath(std::string_view strDevicePath);
bool IsOrniiiPortPath(std::string_view strDevicePath);

// The adapter's port: from the first "COM" (or the start) up to the first ")" after it; empty
// without a ")".
std::string UsbAdapterPortName(std::string_view strFriendlyName);
// The ORNIII port: from the "COM" of the first "(COM" up to the first ")" after it; none when
// either mark is missing.
std::optional<std::string> OrniiiPortName(std::string_view strFriendlyName);

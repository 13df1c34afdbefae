// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// The port a friendly name holds, from the "COM" of its first "(COM" up to the ")" after it:
// "COM3" for "CP2102 USB to UART Bridge (COM3)"; empty when it holds none.
std::string PortNameInFriendlyName(std::string_view friendlyName);

// The serial number in a USB device's instance id ("USB\VID_10C4&PID_EA60\0001" gives "0001");
// empty where the system made the last part up because the device reports none ("5&1A2B&0&2").
std::string SerialNumberOfInstanceId(std::string_view instanceId);

// The first text of a list of texts each ended by a NUL, as the registry keeps several.
std::wstring_view FirstOfTexts(std::wstring_view texts);

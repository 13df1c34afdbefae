// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/SUsbLocation.h"

// Whether a port found now belongs to the device recorded before. The socket decides where both
// sides know it: a device does not change sockets across its own restart, and only the restarted
// device can sit in that socket seconds later, also when its repair mode reports a serial number
// of its own. Serial numbers are not unique among cheap devices, so they decide only where a
// socket is unknown, and then only when both sides report the same one. Nothing recorded: any
// port, as without locations.
bool IsSameUsbDevice(const SUsbLocation& recorded, const SUsbLocation& found);

// The text of a device-list column: the port path, then "/" and the serial number when there is
// one ("1-1.2/KSIM7", "1-1.2", "/KSIM7").
std::string FormatUsbLocation(const SUsbLocation& location);
// None when the text is not of that form.
std::optional<SUsbLocation> ParseUsbLocation(std::string_view text);

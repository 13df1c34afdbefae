// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The hint for a port whose device is there and that this user may open, but that does not open
// now: another program holds it. It names the programs that have the device open where the
// system tells (those of other users it may not look at stay unnamed); none when the port opens
// or is not there.
std::optional<std::string> PortInUseHintFor(const std::string& strPortName);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The hint for a port whose device is there but that this user may not open for lack of
// permission; none when it may be opened, when it is not there, and where permissions are not
// granted this way.
std::optional<std::string> PermissionHintFor(const std::string& strPortName);

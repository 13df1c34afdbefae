// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

// The hint for a port whose device is there but that this user may not open for lack of
// permission; none when it may be opened, when it is not there, and where permissions are not
// checked this way (Windows).
std::optional<QString> PermissionHintFor(const QString& strPortName);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemProfile.h"

// Linux has no profile functions.
std::optional<std::string> SystemProfileString(std::string_view, std::string_view, std::string_view,
                                               const std::string&) {
    return std::nullopt;
}

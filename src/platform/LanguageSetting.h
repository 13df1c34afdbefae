// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The machine-wide "Language" setting, as it is stored (UTF-8); none when it is missing. On Linux
// the first "Kelvoran/Kelvoran Update Tool.conf" of the XDG_CONFIG_DIRS folders that holds the
// key.
std::optional<std::string> ReadLanguageSetting();

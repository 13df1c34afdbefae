// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where machine-wide settings files are looked for, and how one is read, by the XDG Base
// Directory rules.

// The folders of XDG_CONFIG_DIRS in their order of preference, from the variable's value:
// "/etc/xdg" when it is unset or empty; entries that are empty or not absolute are ignored.
std::vector<std::string> MachineConfigFolders(std::string_view variable);

// The value of the key in the [General] section of a settings file, exactly as it is stored:
// from past the blanks after the first '=' to the end of the line, which ends at a newline or a
// carriage return and newline. Keys before any section count as [General]; a UTF-8 byte-order
// mark at the start is no part of the text. Names are compared with case, blanks around the key
// dropped; the first match wins. None when the key is missing.
std::optional<std::string> GeneralSettingValue(const std::vector<uint8_t>& content,
                                               std::string_view key);

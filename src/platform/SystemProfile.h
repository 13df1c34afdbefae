// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the system reads profile (INI) files itself (Windows), the value of the key in the
// section of the file as its profile functions give it: UTF-8, at most 259 UTF-16 units, the
// default when the file, the section or the key is missing, and a file's 8-bit text taken in the
// system's code page. None where the system has no such functions; the program's own reader,
// with the same rules, stands in (ui/ProfileReader.h).
std::optional<std::string> SystemProfileString(std::string_view section, std::string_view key,
                                               std::string_view fallback,
                                               const std::string& strFilePath);

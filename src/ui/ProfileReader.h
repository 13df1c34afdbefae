// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Profile (INI) files read by the rules of the Windows profile functions: section and key names
// compared without case, blanks around names and values dropped, one pair of matching quotes
// around a value removed, lines that start with ';' skipped, the first section and the first key
// of a name win. Texts are UTF-8.

// The longest value a read hands back, in UTF-16 units; longer values are cut.
inline constexpr size_t kMaxProfileValueChars = 259;

// The file's text: UTF-16LE when it starts with that byte-order mark, UTF-8 otherwise (with or
// without its mark).
std::string DecodeProfileBytes(const std::vector<uint8_t>& bytes);

// The value of the key in the section of a profile text, or none when either is missing.
std::optional<std::string> FindProfileValue(std::string_view strProfile,
                                            std::string_view strSection, std::string_view strKey);

// The text of a profile file, read once for all its keys; the empty text when the file does not
// open, is not a regular file or is far too big for a profile.
std::string ReadProfileFile(const std::string& strFilePath);

// The value of the key in the section of a profile text, cut to kMaxProfileValueChars; the
// default when the section or the key is missing.
std::string ProfileValueOrDefault(std::string_view strProfile, std::string_view strSection,
                                  std::string_view strKey, std::string_view strDefault);

// The value of the key in the section of the file, as ProfileValueOrDefault; the default also
// when the file is missing.
std::string GetPrivateProfileString(std::string_view strSection, std::string_view strKey,
                                    std::string_view strDefault, const std::string& strFilePath);

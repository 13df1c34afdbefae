// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The longest language setting that is read at all, in UTF-16 units; a longer one does not fit and
// means English.
inline constexpr size_t kMaxLanguageSettingChars = 129;

// Whether the setting (platform/LanguageSetting.h) selects the Japanese texts: a text that is
// exactly "Japanese".
bool IsJapaneseSetting(const std::optional<std::string>& language);

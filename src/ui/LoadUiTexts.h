// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/SUiTexts.h"

// The text every key reads in Japanese when JapHugm.ini or the key is missing.
inline constexpr std::string_view kMissingJapaneseText = "df";

// The seventeen texts for the language setting; the Japanese ones come from JapHugm.ini in the
// program's folder. The caption carries the version suffix.
SUiTexts LoadUiTextsFor(const std::optional<std::string>& language,
                        const std::string& strProgramDir);

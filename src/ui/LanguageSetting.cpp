// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LanguageSetting.h"

#include <string_view>

#include "ui/Utf16Units.h"

namespace {
constexpr std::string_view kJapanese = "Japanese";
}  // namespace

bool IsJapaneseSetting(const std::optional<std::string>& language) {
    if (!language || Utf16Length(*language) > kMaxLanguageSettingChars) {
        return false;
    }
    // A stored text ends at its first zero character.
    const std::string_view text(*language);
    return text.substr(0, text.find('\0')) == kJapanese;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LanguageSetting.h"

#include <cstdlib>

#include "platform/RegularFile.h"
#include "platform/posix/XdgSettingsRules.h"

namespace {

constexpr const char* kConfigFoldersVariable = "XDG_CONFIG_DIRS";
constexpr const char* kSettingsFile = "/Kelvoran/Kelvoran Update Tool.conf";
constexpr const char* kLanguageKey = "Language";

std::string EnvironmentValue(const char* pName) {
    const char* pValue = std::getenv(pName);
    return pValue != nullptr ? std::string(pValue) : std::string();
}

}  // namespace

// A file that is missing, is no small regular file or lacks the key leaves the choice to the next
// folder.
std::optional<std::string> ReadLanguageSetting() {
    for (const std::string& strFolder :
         MachineConfigFolders(EnvironmentValue(kConfigFoldersVariable))) {
        const std::optional<std::vector<uint8_t>> content =
            ReadSmallRegularFile(strFolder + kSettingsFile);
        if (!content) {
            continue;
        }
        if (std::optional<std::string> strValue = GeneralSettingValue(*content, kLanguageKey)) {
            return strValue;
        }
    }
    return std::nullopt;
}

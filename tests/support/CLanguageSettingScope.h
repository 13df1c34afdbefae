// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "CTempFolder.h"
#include "Environment.h"

// Points the machine-wide settings folders of this process (XDG_CONFIG_DIRS) at a fresh, empty
// folder, so that a test decides the language setting itself, and puts the variable back at the
// end. Once the folder is gone the setting reads as missing.
class CLanguageSettingScope {
public:
    CLanguageSettingScope() : m_previous(Variable()) { SetFolders(m_dir.Path()); }
    ~CLanguageSettingScope() {
        if (m_previous) {
            SetEnvironmentValue(kVariable, *m_previous);
        } else {
            RemoveEnvironmentValue(kVariable);
        }
    }
    CLanguageSettingScope(const CLanguageSettingScope&) = delete;
    CLanguageSettingScope& operator=(const CLanguageSettingScope&) = delete;

    // The setting as an administrator writes it by hand, the value exactly as given.
    void SetLanguage(std::string_view value) {
        WriteSettingsFile(m_dir.Path(), "[General]\nLanguage=" + std::string(value) + "\n");
    }
    // XDG_CONFIG_DIRS as given.
    static void SetFolders(const std::string& strValue) {
        SetEnvironmentValue(kVariable, strValue);
    }
    // The program's settings file in a settings folder, with the bytes given.
    static bool WriteSettingsFile(const std::string& strFolder, std::string_view content) {
        std::error_code error;
        std::filesystem::create_directories(strFolder + "/Kelvoran", error);
        std::ofstream file(SettingsFilePath(strFolder), std::ios::binary | std::ios::trunc);
        return bool(file.write(content.data(), std::streamsize(content.size())));
    }
    static std::string SettingsFilePath(const std::string& strFolder) {
        return strFolder + "/Kelvoran/Kelvoran Update Tool.conf";
    }
    const std::string& Path() const { return m_dir.Path(); }

private:
    static constexpr const char* kVariable = "XDG_CONFIG_DIRS";

    static std::optional<std::string> Variable() {
        const char* pValue = getenv(kVariable);
        return pValue != nullptr ? std::optional<std::string>(pValue) : std::nullopt;
    }

    CTempFolder m_dir;
    std::optional<std::string> m_previous;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A folder of a case's own below the temporary folder (TMPDIR), removed with what it holds.
class CTempFolder {
public:
    CTempFolder() {
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "kelvoran-XXXXXX").string();
        if (mkdtemp(strTemplate.data()) != nullptr) {
            m_strPath = strTemplate;
        }
    }
    ~CTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_strPath, error);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    bool IsValid() const { return !m_strPath.empty(); }
    const std::string& Path() const { return m_strPath; }
    std::string FilePath(std::string_view name) const {
        return m_strPath + '/' + std::string(name);
    }
    // Writes the bytes to the file of that name, replacing it; its path.
    std::string Write(std::string_view name, std::string_view content) const {
        const std::string strPath = FilePath(name);
        std::ofstream(strPath, std::ios::binary | std::ios::trunc)
            .write(content.data(), std::streamsize(content.size()));
        return strPath;
    }

private:
    std::string m_strPath;
};

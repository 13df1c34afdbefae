// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// A folder of a case's own below the temporary folder (TMPDIR), removed with what it holds. Made
// with the standard library, which names a folder no other process made on every system.
class CTempFolder {
public:
    CTempFolder() {
        static std::atomic<unsigned> s_nMade{0};
        const auto nStamp = std::chrono::steady_clock::now().time_since_epoch().count();
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        for (unsigned nTry = 0; nTry < 100 && m_strPath.empty() && !error; ++nTry) {
            const std::filesystem::path path =
                base / ("kelvoran-" + std::to_string(nStamp) + '-' + std::to_string(s_nMade++));
            if (std::filesystem::create_directory(path, error)) {
                std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
                m_strPath = path.string();
            }
            error.clear();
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

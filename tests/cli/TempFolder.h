// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// A folder of its own under the case's temporary folder, removed with everything in it at the
// end; with the standard library alone, so that the suites without Qt take it.
class CTempFolder {
public:
    CTempFolder() {
        static std::atomic<unsigned> s_nMade{0};
        const auto nStamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        for (unsigned nTry = 0; nTry < 100 && m_path.empty(); ++nTry) {
            const std::filesystem::path path =
                base / ("kelvoran-" + std::to_string(nStamp) + '-' + std::to_string(s_nMade++));
            std::error_code error;
            if (std::filesystem::create_directory(path, error)) {
                m_path = path;
            }
        }
    }
    ~CTempFolder() {
        std::error_code error;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, error);
        }
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    bool IsValid() const { return !m_path.empty(); }
    std::string Path() const { return m_path.string(); }
    std::string FilePath(const std::string& strName) const { return (m_path / strName).string(); }

private:
    std::filesystem::path m_path;
};

// The bytes as the whole content of the file; false when it could not be written.
inline bool WriteWholeFile(const std::string& strPath, const std::string& bytes) {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file << bytes;
    return static_cast<bool>(file.flush());
}

// The whole content of the file; empty when it does not open.
inline std::string ReadWholeFile(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

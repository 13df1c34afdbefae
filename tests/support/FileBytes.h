// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

// Whole files as strings of bytes, for cases that write and read them around a run.
inline std::string ReadFileBytes(const std::string& strPath) {
    std::ifstream file(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Replaces the file's content with the bytes; false when it cannot be written.
inline bool WriteFileBytes(const std::string& strPath, std::string_view content) {
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    return bool(file.write(content.data(), std::streamsize(content.size())));
}

inline bool FileExists(const std::string& strPath) {
    std::error_code error;
    return std::filesystem::exists(strPath, error);
}

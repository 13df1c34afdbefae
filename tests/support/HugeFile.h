// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

// Bigger than any real file of every kind the program reads, and a whole number of ORNIII
// records. Made with a hole, such a file costs no disk space and no time to write.
inline constexpr int64_t kHugeFileBytes = int64_t{300} << 20;

// Grows the file to nSize bytes with a hole (zeros) after what it holds, then appends the tail.
inline bool GrowWithHole(const std::string& strPath, int64_t nSize, std::string_view tail = {}) {
    std::error_code error;
    std::filesystem::resize_file(strPath, uintmax_t(nSize), error);
    if (error) {
        return false;
    }
    std::ofstream file(strPath, std::ios::binary | std::ios::app);
    return bool(file.write(tail.data(), std::streamsize(tail.size())));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Texts as the cases write them into files.

// The UTF-16LE bytes of the text, after the byte-order mark.
inline std::string Utf16LeWithMark(std::u16string_view text) {
    std::string bytes("\xFF\xFE", 2);
    for (const char16_t ch : text) {
        bytes += char(ch & 0xFF);
        bytes += char(ch >> 8);
    }
    return bytes;
}

inline std::string Repeated(size_t nTimes, std::string_view unit) {
    std::string text;
    for (size_t i = 0; i < nTimes; ++i) {
        text += unit;
    }
    return text;
}

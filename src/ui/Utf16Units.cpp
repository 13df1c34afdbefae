// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Utf16Units.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The bytes of the UTF-8 character that starts with the byte, 1 for one that starts none.
size_t Utf8CharBytes(unsigned char ch) {
    if (ch >= 0xF0 && ch < 0xF8) {
        return 4;
    }
    if (ch >= 0xE0) {
        return ch < 0xF0 ? 3 : 1;
    }
    return ch >= 0xC0 ? 2 : 1;
}

size_t CharBytesAt(std::string_view text, size_t nAt) {
    const size_t nBytes = Utf8CharBytes(static_cast<unsigned char>(text[nAt]));
    return nAt + nBytes <= text.size() ? nBytes : 1;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

}  // namespace

size_t Utf16Length(std::string_view text) {
    size_t nUnits = 0;
    for (size_t nAt = 0; nAt < text.size();) {
        const size_t nBytes = CharBytesAt(text, nAt);
        nUnits += nBytes == 4 ? 2 : 1;
        nAt += nBytes;
    }
    return nUnits;
}

std::string Utf16Left(std::string_view text, size_t nMaxUnits) {
    size_t nUnits = 0;
    size_t nAt = 0;
    while (nAt < text.size()) {
        const size_t nBytes = CharBytesAt(text, nAt);
        const size_t nCharUnits = nBytes == 4 ? 2 : 1;
        if (nUnits + nCharUnits > nMaxUnits) {
            break;
        }
        nUnits += nCharUnits;
        nAt += nBytes;
    }
    return std::string(text.substr(0, nAt));
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    const size_t nUnits = bytes.size() / 2;
    auto unitAt = [&](size_t i) {
        return static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                     (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    };
    for (size_t i = 0; i < nUnits; ++i) {
        const char16_t unit = unitAt(i);
        if (IsHighSurrogate(unit) && i + 1 < nUnits && IsLowSurrogate(unitAt(i + 1))) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) +
                                (char32_t(unitAt(i + 1)) - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    if (bytes.size() % 2 != 0) {
        AppendUtf8(out, kReplacement);
    }
    return out;
}

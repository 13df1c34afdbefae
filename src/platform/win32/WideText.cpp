// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/WideText.h"

#include <windows.h>

#include <climits>

std::wstring ToWide(std::string_view utf8) {
    if (utf8.empty() || utf8.size() > INT_MAX) {
        return std::wstring();
    }
    const int nBytes = static_cast<int>(utf8.size());
    const int nUnits = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nBytes, nullptr, 0);
    std::wstring wide(static_cast<size_t>(nUnits), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), nBytes, wide.data(), nUnits);
    return wide;
}

std::string ToUtf8(std::wstring_view utf16) {
    if (utf16.empty() || utf16.size() > INT_MAX) {
        return std::string();
    }
    const int nUnits = static_cast<int>(utf16.size());
    const int nBytes =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), nUnits, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), nUnits, utf8.data(), nBytes, nullptr, nullptr);
    return utf8;
}

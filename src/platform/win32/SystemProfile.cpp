// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemProfile.h"

#include <windows.h>

#include <algorithm>

#include "platform/win32/WideText.h"

namespace {

// Room for the 259 units of the longest value and its terminator.
constexpr DWORD kValueRoom = 260;

}  // namespace

std::optional<std::string> SystemProfileString(std::string_view section, std::string_view key,
                                               std::string_view fallback,
                                               const std::string& strFilePath) {
    std::wstring path = ToWide(strFilePath);
    std::replace(path.begin(), path.end(), L'/', L'\\');
    wchar_t achValue[kValueRoom] = {};
    const DWORD nLength =
        GetPrivateProfileStringW(ToWide(section).c_str(), ToWide(key).c_str(),
                                 ToWide(fallback).c_str(), achValue, kValueRoom, path.c_str());
    return ToUtf8(std::wstring_view(achValue, nLength));
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LanguageSetting.h"

#include <windows.h>

#include "platform/win32/WideText.h"

namespace {

constexpr const wchar_t* kSettingsKey = L"Software\\Kelvoran\\Kelvoran Update Tool";
constexpr const wchar_t* kLanguageValue = L"Language";
// The room the value is read into: 130 UTF-16 units with the terminator. A longer value does not
// fit, and the read fails.
constexpr DWORD kValueRoomBytes = 260;

}  // namespace

// The value's type plays no part: its data is taken as UTF-16 up to the first zero unit.
std::optional<std::string> ReadLanguageSetting() {
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t achData[kValueRoomBytes / sizeof(wchar_t)] = {};
    DWORD nBytes = kValueRoomBytes;
    const LSTATUS nStatus = RegQueryValueExW(hKey, kLanguageValue, nullptr, nullptr,
                                             reinterpret_cast<BYTE*>(achData), &nBytes);
    RegCloseKey(hKey);
    if (nStatus != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const std::wstring_view data(achData, nBytes / sizeof(wchar_t));
    return ToUtf8(data.substr(0, data.find(L'\0')));
}

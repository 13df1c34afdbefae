// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileIdentity.h"

#include <windows.h>

#include <cwctype>

#include "platform/win32/DiskFile.h"
#include "platform/win32/WideText.h"

namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// A device is known by the object its DOS name stands for ("\Device\Serial0"), which COM3,
// com3 and \\.\COM3 share; the object's name is folded into a number.
uint64_t NumberOfTarget(const std::wstring& target) {
    uint64_t nHash = kFnvOffset;
    for (const wchar_t ch : target) {
        nHash = (nHash ^ uint64_t(std::towupper(ch))) * kFnvPrime;
    }
    return nHash;
}

std::optional<SFileIdentity> DeviceIdentity(const std::wstring& name) {
    const size_t nSeparator = name.find_last_of(L"\\/");
    std::wstring device = nSeparator == std::wstring::npos ? name : name.substr(nSeparator + 1);
    if (const size_t nColon = device.find(L':'); nColon != std::wstring::npos) {
        device.resize(nColon);
    }
    std::wstring target(MAX_PATH, L'\0');
    const DWORD nLength = QueryDosDeviceW(device.c_str(), target.data(), DWORD(target.size()));
    if (device.empty() || nLength == 0) {
        return std::nullopt;
    }
    target.resize(wcsnlen(target.c_str(), target.size()));
    return SFileIdentity{SFileIdentity::EKind::Device, NumberOfTarget(target), 0};
}

}  // namespace

// A file is opened without any access, which reads nothing and leaves it usable by all.
std::optional<SFileIdentity> IdentityOfName(const std::string& strName) {
    const std::wstring name = ToWide(strName);
    if (name.empty()) {
        return std::nullopt;
    }
    // A bare name the system knows as a device (COM12, which no file name reserves) is the device.
    const bool bBare = name.find_first_of(L"\\/:") == std::wstring::npos;
    if (IsDeviceName(name) || (bBare && DeviceIdentity(name))) {
        return DeviceIdentity(name);
    }
    const HANDLE hFile =
        CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<SFileIdentity> identity = HandleIdentity(hFile);
    CloseHandle(hFile);
    return identity;
}

std::string CleanAbsoluteName(const std::string& strName) {
    const std::wstring name = ToWide(strName);
    const DWORD nRoom = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(nRoom, L'\0');
    const DWORD nLength =
        nRoom > 0 ? GetFullPathNameW(name.c_str(), nRoom, full.data(), nullptr) : 0;
    if (nLength == 0 || nLength >= nRoom) {
        return strName;
    }
    full.resize(nLength);
    // A drive's root keeps its separator, as "/" does.
    while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) {
        full.pop_back();
    }
    return ToUtf8(full);
}

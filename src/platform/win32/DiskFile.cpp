// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/DiskFile.h"

#include "platform/win32/SystemReason.h"
#include "platform/win32/WideText.h"

namespace {

// "An operation is not supported on a directory.": the system's words for what strerror calls
// EISDIR (the headers at hand lack its name).
constexpr DWORD kFolderError = 336;

constexpr std::wstring_view kDeviceSpace = L"\\\\.\\";
constexpr std::wstring_view kLiteralSpace = L"\\\\?\\";

bool IsDriveLetter(wchar_t ch) {
    return (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z');
}

// "X:" right after the prefix: a path on a drive, written in the device or the literal space.
bool IsDrivePath(std::wstring_view rest) {
    return rest.size() >= 2 && IsDriveLetter(rest[0]) && rest[1] == L':';
}

std::wstring FullPath(const std::wstring& name) {
    const DWORD nRoom = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    std::wstring full(nRoom, L'\0');
    const DWORD nLength =
        nRoom > 0 ? GetFullPathNameW(name.c_str(), nRoom, full.data(), nullptr) : 0;
    full.resize(nLength < nRoom ? nLength : 0);
    return full;
}

SFileFailure FolderFailure() {
    return {false, SystemReason(kFolderError)};
}

}  // namespace

bool IsDeviceName(const std::wstring& name) {
    const std::wstring full = FullPath(name);
    std::wstring_view path = full;
    if (path.starts_with(kDeviceSpace) || path.starts_with(kLiteralSpace)) {
        const std::wstring_view rest = path.substr(kDeviceSpace.size());
        return !IsDrivePath(rest) && !rest.starts_with(L"UNC\\") && !rest.starts_with(L"unc\\");
    }
    return false;
}

HANDLE OpenDiskFile(const std::string& strName, DWORD nAccess, DWORD nShare, DWORD nDisposition,
                    SFileFailure& failure, DWORD& nError) {
    const std::wstring name = ToWide(strName);
    nError = 0;
    if (name.empty()) {
        nError = ERROR_FILE_NOT_FOUND;
        failure = {false, SystemReason(nError)};
        return INVALID_HANDLE_VALUE;
    }
    if (IsDeviceName(name)) {
        failure = {true, {}};
        return INVALID_HANDLE_VALUE;
    }
    const DWORD nAttributes = GetFileAttributesW(name.c_str());
    if (nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        nError = kFolderError;
        failure = FolderFailure();
        return INVALID_HANDLE_VALUE;
    }
    const HANDLE hFile = CreateFileW(name.c_str(), nAccess, nShare, nullptr, nDisposition,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) {
        nError = GetLastError();
        failure = {false, SystemReason(nError)};
        return INVALID_HANDLE_VALUE;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(hFile) != FILE_TYPE_DISK || !GetFileInformationByHandle(hFile, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        const bool bFolder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        failure = bFolder ? FolderFailure() : SFileFailure{true, {}};
        CloseHandle(hFile);
        return INVALID_HANDLE_VALUE;
    }
    return hFile;
}

std::optional<SFileIdentity> HandleIdentity(HANDLE hFile) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (hFile == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(hFile, &info)) {
        return std::nullopt;
    }
    return SFileIdentity{SFileIdentity::EKind::File, info.dwVolumeSerialNumber,
                         uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow};
}

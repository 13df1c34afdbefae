// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/win32/WideText.h"

// A folder of a case's own below the system's temporary folder, removed with what it holds;
// names in UTF-8, as the platform layer takes them.
class CWinTempFolder {
public:
    CWinTempFolder() {
        wchar_t achTemp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, achTemp);
        for (unsigned nTry = 0; nTry < 100 && m_path.empty(); ++nTry) {
            const std::wstring candidate = std::wstring(achTemp) + L"kelvoran-" +
                                           std::to_wstring(GetCurrentProcessId()) + L"-" +
                                           std::to_wstring(GetTickCount64() + nTry);
            if (CreateDirectoryW(candidate.c_str(), nullptr)) {
                m_path = candidate;
            }
        }
    }
    ~CWinTempFolder() {
        std::error_code error;
        std::filesystem::remove_all(std::filesystem::path(m_path), error);
    }
    CWinTempFolder(const CWinTempFolder&) = delete;
    CWinTempFolder& operator=(const CWinTempFolder&) = delete;

    std::string Path() const { return ToUtf8(m_path); }
    std::string FilePath(std::string_view name) const { return Path() + '\\' + std::string(name); }
    // Writes the bytes to the file of that name, replacing it; its path.
    std::string Write(std::string_view name, std::string_view content) const {
        const std::string strPath = FilePath(name);
        const HANDLE hFile = CreateFileW(ToWide(strPath).c_str(), GENERIC_WRITE, 0, nullptr,
                                         CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD nWritten = 0;
        WriteFile(hFile, content.data(), DWORD(content.size()), &nWritten, nullptr);
        CloseHandle(hFile);
        return strPath;
    }
    std::string MakeFolder(std::string_view name) const {
        const std::string strPath = FilePath(name);
        CreateDirectoryW(ToWide(strPath).c_str(), nullptr);
        return strPath;
    }

private:
    std::wstring m_path;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RegularFile.h"

#include <windows.h>

#include "platform/win32/DiskFile.h"

namespace {

HANDLE HandleOf(intptr_t nHandle) {
    return reinterpret_cast<HANDLE>(nHandle);
}

}  // namespace

CRegularFile::~CRegularFile() {
    Close();
}

// Others may read the file meanwhile, none may change it.
bool CRegularFile::Open(const std::string& strPath) {
    Close();
    SFileFailure failure;
    DWORD nError = 0;
    const HANDLE hFile =
        OpenDiskFile(strPath, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, failure, nError);
    if (hFile != INVALID_HANDLE_VALUE) {
        m_nHandle = reinterpret_cast<intptr_t>(hFile);
    }
    return IsOpen();
}

void CRegularFile::Close() {
    if (IsOpen()) {
        CloseHandle(HandleOf(m_nHandle));
        m_nHandle = kClosed;
    }
}

int64_t CRegularFile::Read(void* pData, int64_t nMaxBytes) {
    if (!IsOpen() || nMaxBytes < 0) {
        return -1;
    }
    const DWORD nWanted = nMaxBytes > int64_t(MAXDWORD) ? MAXDWORD : DWORD(nMaxBytes);
    DWORD nRead = 0;
    if (!ReadFile(HandleOf(m_nHandle), pData, nWanted, &nRead, nullptr)) {
        return -1;
    }
    return int64_t{nRead};
}

bool CRegularFile::Rewind() {
    return IsOpen() && SetFilePointerEx(HandleOf(m_nHandle), LARGE_INTEGER{}, nullptr, FILE_BEGIN);
}

std::optional<int64_t> CRegularFile::Size() const {
    LARGE_INTEGER size{};
    if (!IsOpen() || !GetFileSizeEx(HandleOf(m_nHandle), &size)) {
        return std::nullopt;
    }
    return int64_t{size.QuadPart};
}

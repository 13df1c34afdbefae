// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HeldFile.h"

#include "platform/win32/DiskFile.h"

struct CHeldFile::SHandle {
    HANDLE hFile = INVALID_HANDLE_VALUE;
};

CHeldFile::CHeldFile() : m_handle(std::make_unique<SHandle>()) {}

CHeldFile::~CHeldFile() {
    if (m_handle->hFile != INVALID_HANDLE_VALUE) {
        CloseHandle(m_handle->hFile);
    }
}

// Shared for reading only: while it is held no one renames, deletes or changes it, so its own
// name opens this very file again.
bool CHeldFile::Open(const std::string& strName) {
    DWORD nError = 0;
    m_handle->hFile =
        OpenDiskFile(strName, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, m_failure, nError);
    if (m_handle->hFile == INVALID_HANDLE_VALUE) {
        return false;
    }
    m_strNameToReopen = strName;
    return true;
}

std::optional<SFileIdentity> CHeldFile::Identity() const {
    return HandleIdentity(m_handle->hFile);
}

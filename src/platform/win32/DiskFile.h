// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/FileFailure.h"
#include "platform/FileIdentity.h"

// Within the Win32 bodies: files from outside are disk files only. A device name (COM3, NUL, a
// pipe under \\.\) is refused before anything opens it, so that a port's lines never move and no
// pipe's server sees a client; what did open is looked at again (GetFileType), as the name may
// have been swapped meanwhile.

// True when the full path of the UTF-16 name leads into the device space rather than a drive or
// a share.
bool IsDeviceName(const std::wstring& name);

// The handle of the disk file of that UTF-8 name, or INVALID_HANDLE_VALUE with the reason in
// failure: the system's, "is a folder" for a folder, bNotRegularFile for anything else.
HANDLE OpenDiskFile(const std::string& strName, DWORD nAccess, DWORD nShare, DWORD nDisposition,
                    SFileFailure& failure, DWORD& nError);

// What the open handle has open: its volume and its number there.
std::optional<SFileIdentity> HandleIdentity(HANDLE hFile);

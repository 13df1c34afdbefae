// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/ModuleFileName.h"

#include <windows.h>

namespace {

// The longest path the system names, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;

}  // namespace

// A path that fills the buffer may have been cut: the buffer grows until it does not.
std::wstring ModuleFileName() {
    for (DWORD nRoom = MAX_PATH; nRoom <= kLongestPath; nRoom *= 2) {
        std::wstring path(nRoom, L'\0');
        const DWORD nLength = GetModuleFileNameW(nullptr, path.data(), nRoom);
        if (nLength == 0) {
            return std::wstring();
        }
        if (nLength < nRoom) {
            path.resize(nLength);
            return path;
        }
    }
    return std::wstring();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/ProgramCaption.h"

#include "wingui/Win32Api.h"

namespace {

// Long paths need more than MAX_PATH; the system cuts the path to the buffer and says so.
constexpr DWORD kFirstPathUnits = MAX_PATH;
constexpr DWORD kMostPathUnits = 32768;

std::wstring ModulePath() {
    std::wstring path(kFirstPathUnits, L'\0');
    for (;;) {
        const DWORD nUnits =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (nUnits < path.size() || path.size() >= kMostPathUnits) {
            path.resize(nUnits);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

std::wstring CaptionFromModulePath(std::wstring_view modulePath) {
    const size_t nFolderEnd = modulePath.find_last_of(L"\\/:");
    std::wstring_view name =
        nFolderEnd == std::wstring_view::npos ? modulePath : modulePath.substr(nFolderEnd + 1);
    const size_t nExtension = name.rfind(L'.');
    if (nExtension != std::wstring_view::npos && nExtension > 0) {
        name = name.substr(0, nExtension);
    }
    return std::wstring(name);
}

std::wstring ProgramCaption() {
    return CaptionFromModulePath(ModulePath());
}

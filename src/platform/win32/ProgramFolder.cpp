// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProgramFolder.h"

#include "platform/win32/ModuleFileName.h"
#include "platform/win32/WideText.h"

std::string ProgramFolder() {
    const std::wstring program = ModuleFileName();
    const size_t nSeparator = program.find_last_of(L"\\/");
    return nSeparator == std::wstring::npos
               ? std::string()
               : ToUtf8(std::wstring_view(program).substr(0, nSeparator));
}

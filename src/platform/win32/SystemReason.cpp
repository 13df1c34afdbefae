// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/SystemReason.h"

#include <windows.h>

#include "platform/win32/WideText.h"

std::string SystemReason(uint32_t nError) {
    wchar_t* pText = nullptr;
    const DWORD nLength = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, nError, 0, reinterpret_cast<wchar_t*>(&pText), 0, nullptr);
    std::wstring text = nLength > 0 ? std::wstring(pText, nLength) : std::wstring();
    LocalFree(pText);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return text.empty() ? std::to_string(nError) : ToUtf8(text);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CommandLine.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/WideText.h"

// The words come from the UTF-16 command line, not from argv, which the C runtime made in the
// 8-bit code page, losing every character outside it.
std::vector<std::string> CommandLineWords(int, char**) {
    int nWords = 0;
    wchar_t** ppWords = CommandLineToArgvW(GetCommandLineW(), &nWords);
    std::vector<std::string> words;
    for (int i = 1; ppWords != nullptr && i < nWords; ++i) {
        words.push_back(ToUtf8(ppWords[i]));
    }
    LocalFree(ppWords);
    return words;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/win32/CommandLineQuoting.h"

namespace {

bool NeedsQuotes(const std::wstring& word) {
    return word.empty() || word.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

void AppendQuoted(std::wstring& line, const std::wstring& word) {
    if (!NeedsQuotes(word)) {
        line += word;
        return;
    }
    line += L'"';
    size_t nBackslashes = 0;
    for (const wchar_t ch : word) {
        if (ch == L'\\') {
            ++nBackslashes;
            continue;
        }
        // Backslashes count only before a quote: there each one is doubled, and the quote escaped.
        line.append(ch == L'"' ? nBackslashes * 2 + 1 : nBackslashes, L'\\');
        line += ch;
        nBackslashes = 0;
    }
    line.append(nBackslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::wstring QuotedCommandLine(const std::vector<std::wstring>& words) {
    std::wstring line;
    for (const std::wstring& word : words) {
        if (!line.empty()) {
            line += L' ';
        }
        AppendQuoted(line, word);
    }
    return line;
}

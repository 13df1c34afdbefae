// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

// Blanks as the lines of our text files have them: space, tab, and the line and page ends.
inline bool IsAsciiSpace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// The text without the blanks at either end.
inline std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsAsciiSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

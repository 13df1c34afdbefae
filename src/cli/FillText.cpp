// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FillText.h"

#include <cstdio>
#include <vector>

std::string FillText(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<std::string_view> given(values);
    std::string strText;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const bool bPlace = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
                            pattern[i + 1] <= '9';
        const size_t nIndex = bPlace ? size_t(pattern[i + 1] - '1') : 0;
        if (bPlace && nIndex < given.size()) {
            strText += given[nIndex];
            ++i;
        } else {
            strText += pattern[i];
        }
    }
    return strText;
}

std::string DecimalText(int64_t nValue) {
    return std::to_string(nValue);
}

std::string FixedText(double dValue, int nDecimals) {
    char achText[64];
    std::snprintf(achText, sizeof achText, "%.*f", nDecimals, dValue);
    return achText;
}

std::string HexText(const std::vector<uint8_t>& bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string strText;
    for (const uint8_t byValue : bytes) {
        strText += kDigits[byValue >> 4];
        strText += kDigits[byValue & 0x0F];
    }
    return strText;
}

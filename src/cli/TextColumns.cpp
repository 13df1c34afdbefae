// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextColumns.h"

#include <QChar>
#include <algorithm>
#include <iterator>

namespace {

struct SCodeRange {
    char32_t first;
    char32_t last;
};

// The wide and full-width blocks of East Asian scripts, and the wide pictographs.
constexpr SCodeRange kWideRanges[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

int CodePointColumns(char32_t nCode) {
    const QChar::Category category = QChar::category(nCode);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
        category == QChar::Other_Control || category == QChar::Other_Format) {
        return 0;
    }
    const bool bWide = std::any_of(
        std::begin(kWideRanges), std::end(kWideRanges),
        [nCode](const SCodeRange& range) { return nCode >= range.first && nCode <= range.last; });
    return bWide ? 2 : 1;
}

// The code point at nIndex and how many UTF-16 units it takes.
std::pair<char32_t, qsizetype> CodePointAt(QStringView text, qsizetype nIndex) {
    if (text[nIndex].isHighSurrogate() && nIndex + 1 < text.size() &&
        text[nIndex + 1].isLowSurrogate()) {
        return {QChar::surrogateToUcs4(text[nIndex], text[nIndex + 1]), 2};
    }
    return {text[nIndex].unicode(), 1};
}

}  // namespace

int TextColumns(QStringView text) {
    int nColumns = 0;
    for (qsizetype nIndex = 0; nIndex < text.size();) {
        const auto [nCode, nUnits] = CodePointAt(text, nIndex);
        nColumns += CodePointColumns(nCode);
        nIndex += nUnits;
    }
    return nColumns;
}

QString CutToColumns(QStringView text, int nColumns) {
    int nUsed = 0;
    qsizetype nIndex = 0;
    while (nIndex < text.size()) {
        const auto [nCode, nUnits] = CodePointAt(text, nIndex);
        nUsed += CodePointColumns(nCode);
        if (nUsed > nColumns) {
            break;
        }
        nIndex += nUnits;
    }
    return text.first(nIndex).toString();
}

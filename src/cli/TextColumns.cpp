// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TextColumns.h"

#include <algorithm>
#include <iterator>
#include <utility>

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

// Control and format characters and the blocks of combining marks, which take no column.
constexpr SCodeRange kZeroWidthRanges[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD}, {0x0300, 0x036F}, {0x0483, 0x0489},
    {0x0591, 0x05BD},   {0x05BF, 0x05C7},   {0x0600, 0x0605}, {0x0610, 0x061C}, {0x064B, 0x065F},
    {0x0670, 0x0670},   {0x06D6, 0x06DD},   {0x06DF, 0x06E4}, {0x06E7, 0x06ED}, {0x070F, 0x070F},
    {0x0E31, 0x0E31},   {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x206F}, {0x20D0, 0x20FF}, {0x302A, 0x302D},
    {0x3099, 0x309A},   {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB},
    {0xE0001, 0xE007F}, {0xE0100, 0xE01EF},
};

template <size_t N>
bool IsInRanges(const SCodeRange (&ranges)[N], char32_t nCode) {
    return std::any_of(std::begin(ranges), std::end(ranges), [nCode](const SCodeRange& range) {
        return nCode >= range.first && nCode <= range.last;
    });
}

int CodePointColumns(char32_t nCode) {
    if (IsInRanges(kZeroWidthRanges, nCode)) {
        return 0;
    }
    return IsInRanges(kWideRanges, nCode) ? 2 : 1;
}

// The code point at nIndex and how many bytes it takes; a byte that starts no valid sequence is
// one character of its own.
std::pair<char32_t, size_t> CodePointAt(std::string_view text, size_t nIndex) {
    const auto byLead = static_cast<unsigned char>(text[nIndex]);
    size_t nLength = 1;
    char32_t nCode = byLead;
    if (byLead >= 0xF0) {
        nLength = 4;
        nCode = byLead & 0x07u;
    } else if (byLead >= 0xE0) {
        nLength = 3;
        nCode = byLead & 0x0Fu;
    } else if (byLead >= 0xC0) {
        nLength = 2;
        nCode = byLead & 0x1Fu;
    }
    if (nLength == 1 || nIndex + nLength > text.size()) {
        return {byLead, 1};
    }
    for (size_t i = 1; i < nLength; ++i) {
        const auto byNext = static_cast<unsigned char>(text[nIndex + i]);
        if ((byNext & 0xC0u) != 0x80u) {
            return {byLead, 1};
        }
        nCode = (nCode << 6) | (byNext & 0x3Fu);
    }
    return {nCode, nLength};
}

}  // namespace

int TextColumns(std::string_view text) {
    int nColumns = 0;
    for (size_t nIndex = 0; nIndex < text.size();) {
        const auto [nCode, nBytes] = CodePointAt(text, nIndex);
        nColumns += CodePointColumns(nCode);
        nIndex += nBytes;
    }
    return nColumns;
}

std::string CutToColumns(std::string_view text, int nColumns) {
    int nUsed = 0;
    size_t nIndex = 0;
    while (nIndex < text.size()) {
        const auto [nCode, nBytes] = CodePointAt(text, nIndex);
        nUsed += CodePointColumns(nCode);
        if (nUsed > nColumns) {
            break;
        }
        nIndex += nBytes;
    }
    return std::string(text.substr(0, nIndex));
}

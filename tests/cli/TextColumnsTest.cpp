// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "cli/TextColumns.h"

namespace {

// Table-driven checks of two calls: TextColumns gives the width of a text in columns, and
// CutToColumns gives its longest beginning that fits a width. SCOPED_TRACE names a failing row by
// its text.
struct SColumnsCase {
    const char* pText;
    int nColumns;
};

TEST(TextColumns, CountsWideCharactersTwiceAndMarksNotAtAll) {
    const SColumnsCase cases[] = {
        {"", 0},
        {"Transferring.. 42%", 18},
        {"転送中", 6},
        {"ｱｲｳ", 3},
        {"ＡＢ", 4},
        {"한국", 4},
        // e and a combining acute accent.
        {"e\xCC\x81", 1},
        // A character outside the basic plane.
        {"\xF0\xA0\x80\x8B!", 3},
        {"\x1b[2K", 3},
    };
    for (const SColumnsCase& c : cases) {
        SCOPED_TRACE(c.pText);
        EXPECT_EQ(TextColumns(c.pText), c.nColumns);
    }
}

struct SCutCase {
    const char* pText;
    int nColumns;
    const char* pCut;
};

TEST(TextColumns, CutsAtTheLastWholeCharacterThatFits) {
    // For "転送中" in 5 columns, two characters take 4 and the third would end at 6, so one column
    // stays unused. A combining mark adds no width and stays with its letter.
    const SCutCase cases[] = {
        {"Transferring..", 5, "Trans"},
        {"Transferring..", 20, "Transferring.."},
        {"転送中", 5, "転送"},
        {"転送中", 1, ""},
        {"\xF0\xA0\x80\x8B\xF0\xA0\x80\x8B", 3, "\xF0\xA0\x80\x8B"},
        {"e\xCC\x81x", 1, "e\xCC\x81"},
        {"abc", 0, ""},
    };
    for (const SCutCase& c : cases) {
        SCOPED_TRACE(c.pText);
        EXPECT_EQ(CutToColumns(c.pText, c.nColumns), c.pCut);
    }
}

}  // namespace

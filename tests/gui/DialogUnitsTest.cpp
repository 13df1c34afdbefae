// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "gui/DialogUnits.h"

namespace {

// Checks the conversion from dialog units to pixels and the base units taken from a font. A
// horizontal unit is a quarter of the base width and a vertical one an eighth of the base height:
// 22 across gives 22 * 6 / 4 = 33, and 11 down gives 17.875, rounded to 18.
TEST(DialogUnits, ConvertWithRoundingByTheBaseUnits) {
    const SDialogBaseUnits units{6, 13};
    EXPECT_EQ(DialogUnitsToPixels(units, 22, 64, 12, 11), QRect(33, 104, 18, 18));
    EXPECT_EQ(DialogUnitsToPixels(units, 22, 82, 12, 11), QRect(33, 133, 18, 18));
    EXPECT_EQ(DialogUnitsToPixels(units, 252, 148), QSize(378, 241));
    EXPECT_EQ(DialogUnitsToPixels(SDialogBaseUnits{7, 16}, 1, 1), QSize(2, 2));
    EXPECT_EQ(DialogUnitsToPixels(SDialogBaseUnits{7, 16}, 0, 0), QSize(0, 0));
}

TEST(DialogUnits, BaseUnitsAreTheAverageLetterWidthAndTheHeight) {
    const QFont font(QStringLiteral("Sans Serif"), 12);
    const QFontMetrics metrics(font);
    const int nAlphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const SDialogBaseUnits units = DialogBaseUnitsOf(font);
    // With 52 letters, a difference of at most 26 means that nCx is the average width rounded to
    // the nearest pixel.
    EXPECT_LE(std::abs(units.nCx * 52 - nAlphabet), 26);
    EXPECT_EQ(units.nCy, metrics.height());
}

}  // namespace

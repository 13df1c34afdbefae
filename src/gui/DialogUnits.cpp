// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DialogUnits.h"

#include <QFontMetrics>

namespace {

constexpr QStringView kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kUnitsPerCharWidth = 4;
constexpr int kUnitsPerCharHeight = 8;

// a * b / c, rounded to the nearest integer.
int MulDiv(int a, int b, int c) {
    return (a * b + c / 2) / c;
}

}  // namespace

SDialogBaseUnits DialogBaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int nAlphabetWidth = metrics.horizontalAdvance(kAlphabet.toString());
    return {(nAlphabetWidth / 26 + 1) / 2, metrics.height()};
}

QSize DialogUnitsToPixels(const SDialogBaseUnits& units, int nCx, int nCy) {
    return {MulDiv(nCx, units.nCx, kUnitsPerCharWidth),
            MulDiv(nCy, units.nCy, kUnitsPerCharHeight)};
}

QRect DialogUnitsToPixels(const SDialogBaseUnits& units, int nX, int nY, int nCx, int nCy) {
    const QSize origin = DialogUnitsToPixels(units, nX, nY);
    return {QPoint(origin.width(), origin.height()), DialogUnitsToPixels(units, nCx, nCy)};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// The dialog base units of a font: the average character width and the character height in
// pixels. A dialog unit is a quarter of the first horizontally and an eighth of the second
// vertically, so a window laid out in dialog units grows with its font.
struct SDialogBaseUnits {
    int nCx = 0;
    int nCy = 0;
};

SDialogBaseUnits DialogBaseUnitsOf(const QFont& font);

QSize DialogUnitsToPixels(const SDialogBaseUnits& units, int nCx, int nCy);
QRect DialogUnitsToPixels(const SDialogBaseUnits& units, int nX, int nY, int nCx, int nCy);

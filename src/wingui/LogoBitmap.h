// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wingui/Win32Api.h"

#include "wingui/LogoFit.h"

// The logo drawn at twice its size, for screens above 96 DPI: the resource script's bitmap 131
// beside bitmap 130.
inline constexpr int kLargeLogoBitmapId = 131;

// The logo bitmap of the resources fitted into the area (FitLogo) and laid on the dialog's face
// colour, as the picture control shows it: its own transparency would not reach the screen
// there. Shown larger than its own size, it is drawn from the large picture. Null when the
// resources do not load; the caller deletes the bitmap.
HBITMAP MakeLogoBitmap(HINSTANCE hInstance, int nBitmapId, SSize area, unsigned nDpi);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "wingui/Win32Api.h"

#include "wingui/LogoFit.h"

// The logo bitmap of the resources fitted into the area (FitLogo) and laid on the dialog's face
// colour, as the picture control shows it: its own transparency would not reach the screen
// there. Null when the resource does not load; the caller deletes the bitmap.
HBITMAP MakeLogoBitmap(HINSTANCE hInstance, int nBitmapId, SSize area, unsigned nDpi);

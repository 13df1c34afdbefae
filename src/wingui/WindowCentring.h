// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/SRect.h"
#include "wingui/Win32Api.h"

// Where a window's top left corner goes so that it stands in the middle of the area, moved
// inside the work area where it would stick out (its top left first, when it is the larger).
SRect CentredWindowRect(const SRect& window, const SRect& area, const SRect& workArea);

// Puts a dialog in the middle of its owner, or of its monitor's work area when it has no owner
// to be seen, as the class library does with the dialogs it opens.
void CentreDialog(HWND hDialog);

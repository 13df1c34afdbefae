// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct SSize {
    int cx = 0;
    int cy = 0;

    bool operator==(const SSize&) const = default;
};

// The size the logo is shown at: its proportions kept, inside the control's area, and no larger
// than the picture's own size at that DPI (the picture is drawn for 96 DPI).
SSize FitLogo(SSize picture, SSize area, unsigned nDpi);

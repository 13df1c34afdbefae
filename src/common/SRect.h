// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A rectangle in the dialog's client coordinates; right and bottom lie just outside it.
struct SRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const SRect&) const = default;
};

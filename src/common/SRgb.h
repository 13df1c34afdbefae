// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A 24-bit colour.
struct SRgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    bool operator==(const SRgb&) const = default;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include "common/SRgb.h"

inline constexpr SRgb kLampRed = SRgb{255, 0, 0};
inline constexpr SRgb kLampGreen = SRgb{0, 255, 0};

struct SLampColours {
    SRgb usb;
    SRgb device;
};

// The colours of the adapter lamp and the device lamp for a link state.
SLampColours LampColoursFor(uint8_t nLinkState);

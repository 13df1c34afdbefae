// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LampColours.h"

SLampColours LampColoursFor(uint8_t nLinkState) {
    switch (nLinkState) {
        case 1:
            return {kLampGreen, kLampRed};
        case 2:
        case 3:
            return {kLampGreen, kLampGreen};
        default:
            return {kLampRed, kLampRed};
    }
}

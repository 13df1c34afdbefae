// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/LampColours.h"

#include "common/ControlIds.h"

SLampColours LampColoursFor(uint8_t nLinkState) {
    switch (nLinkState) {
        case LINK_ADAPTER:
            return {kLampGreen, kLampRed};
        case LINK_DEVICE:
        case LINK_UPDATED:
            return {kLampGreen, kLampGreen};
        default:
            return {kLampRed, kLampRed};
    }
}

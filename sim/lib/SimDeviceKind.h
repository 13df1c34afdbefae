// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimTypes.h"
#include "common/ControlIds.h"

// The device family the program selects for a simulated device.
inline int32_t DeviceKindOf(ESimFamily eFamily) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return DEVICE_ESC;
        case ESimFamily::Zoke:
            return DEVICE_ZOKE;
        case ESimFamily::Orniii:
            return DEVICE_ORNIII;
    }
    return DEVICE_NONE;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CControllerRig.h"

// What a tick leaves in the firmware version text, which holds kEarlierVersion before it.
enum class EVersionText { Kept, Shown, Emptied };

inline const std::string kEarlierVersion = std::string("09.09.09.09");

inline std::string ExpectedVersionText(EVersionText eText) {
    switch (eText) {
        case EVersionText::Shown:
            return kSimVersionText;
        case EVersionText::Emptied:
            return std::string();
        case EVersionText::Kept:
            break;
    }
    return kEarlierVersion;
}

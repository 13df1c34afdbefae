// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "CControllerRig.h"

// What a tick leaves in the firmware version text, which holds kEarlierVersion before it.
enum class EVersionText { Kept, Shown, Emptied };

inline const QString kEarlierVersion = QStringLiteral("09.09.09.09");

inline QString ExpectedVersionText(EVersionText eText) {
    switch (eText) {
        case EVersionText::Shown:
            return kSimVersionText;
        case EVersionText::Emptied:
            return QString();
        case EVersionText::Kept:
            break;
    }
    return kEarlierVersion;
}

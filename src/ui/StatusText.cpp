// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusText.h"

#include "app/ControlIds.h"

SStatusTexts StatusTextsFor(const SUiTexts& texts, uint8_t nLinkState, int32_t nDeviceKind) {
    switch (nLinkState) {
        case 0:
            return {texts.USBESCNOCONN, true};
        case 1:
            return {texts.USBCONNESCNO, true};
        case 2:
            return {texts.USBESCCONN, false};
        case 3:
            return {nDeviceKind == DEVICE_ESC ? texts.ESC_SUCCESSFUL : texts.ZOK_SUCCESSFUL, false};
        default:
            return {};
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusText.h"

#include "app/ControlIds.h"

SStatusTexts StatusTextsFor(const SUiTexts& texts, uint8_t nLinkState, int32_t nDeviceKind) {
    switch (nLinkState) {
        case LINK_NONE:
            return {texts.USBESCNOCONN, true};
        case LINK_ADAPTER:
            return {texts.USBCONNESCNO, true};
        case LINK_DEVICE:
            return {texts.USBESCCONN, false};
        case LINK_UPDATED:
            return {nDeviceKind == DEVICE_ESC ? texts.ESC_SUCCESSFUL : texts.ZOK_SUCCESSFUL, false};
        default:
            return {};
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusText.h"

#include "common/ControlIds.h"

SStatusTexts StatusTextsFor(const SUiTexts& texts, uint8_t nLinkState,
                            const std::string& strUpdated) {
    switch (nLinkState) {
        case LINK_NONE:
            return {texts.USBESCNOCONN, true};
        case LINK_ADAPTER:
            return {texts.USBCONNESCNO, true};
        case LINK_DEVICE:
            return {texts.USBESCCONN, false};
        case LINK_UPDATED:
            return {strUpdated, false};
        default:
            return {};
    }
}

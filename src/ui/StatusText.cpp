// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StatusText.h"

#include "app/DeviceFamilies.h"
#include "common/ControlIds.h"

namespace {

// A kind without a family shares the Zo-Ke text.
std::string UpdatedText(const SUiTexts& texts, int32_t nDeviceKind) {
    const SDeviceFamily* pFamily = FindDeviceFamily(nDeviceKind);
    return pFamily != nullptr ? texts.*(pFamily->updatedText) : texts.ZOK_SUCCESSFUL;
}

}  // namespace

SStatusTexts StatusTextsFor(const SUiTexts& texts, uint8_t nLinkState, int32_t nDeviceKind) {
    switch (nLinkState) {
        case LINK_NONE:
            return {texts.USBESCNOCONN, true};
        case LINK_ADAPTER:
            return {texts.USBCONNESCNO, true};
        case LINK_DEVICE:
            return {texts.USBESCCONN, false};
        case LINK_UPDATED:
            return {UpdatedText(texts, nDeviceKind), false};
        default:
            return {};
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ui/SUiTexts.h"

struct SStatusTexts {
    // The status line's new text; none leaves it as it is.
    std::optional<std::string> status;
    // Whether the firmware version text is emptied first.
    bool bClearVersion = false;
};

// What the status line and the firmware version text show for a link state; strUpdated is the
// family's text for a device that answers after its update.
SStatusTexts StatusTextsFor(const SUiTexts& texts, uint8_t nLinkState,
                            const std::string& strUpdated);

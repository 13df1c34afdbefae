// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/FirmwareVersion.h"

#include <cstdio>

std::string FormatFirmwareVersion(const uint8_t (&abyVersion)[8]) {
    char acText[16];
    std::snprintf(acText, sizeof acText, "%02X.%02X.%02X.%02d", unsigned{abyVersion[0]},
                  unsigned{abyVersion[1]}, unsigned{abyVersion[2]}, int{abyVersion[3]});
    return acText;
}

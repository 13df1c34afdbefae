// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PermissionHint.h"

#include "cli/CliTexts.h"
#include "cli/FillText.h"
#include "platform/PortAccess.h"
#include "serial/PortName.h"

std::optional<std::string> PermissionHintFor(const std::string& strPortName) {
    const std::string strDevice = DeviceForPortName(strPortName);
    if (strDevice.empty()) {
        return std::nullopt;
    }
    const std::optional<SDeniedPort> denied = DeniedPortAccess(strDevice);
    if (!denied) {
        return std::nullopt;
    }
    if (denied->bGroupGrantsAccess) {
        return FillText(
            clitext::kPermissionHint,
            {strDevice, denied->strGroupName.value_or(std::string(clitext::kUnknownGroup))});
    }
    return FillText(clitext::kPermissionHintNoGroup, {strDevice});
}

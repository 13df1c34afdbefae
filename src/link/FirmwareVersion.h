// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// The version as the window shows it: the first three bytes in hexadecimal, the fourth in decimal.
std::string FormatFirmwareVersion(const uint8_t (&abyVersion)[8]);

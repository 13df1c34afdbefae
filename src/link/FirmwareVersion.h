// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// The version as the window shows it: the first three bytes in hexadecimal, the fourth in decimal.
QString FormatFirmwareVersion(const uint8_t (&abyVersion)[8]);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "link/LinkRules.h"

class CSerialPort;

// The ping, with its echo where the adapter gives one, and one answer byte.
EPingOutcome PingDevice(CSerialPort& port, uint8_t nAnswer, uint32_t nAnswerTimeoutMs);

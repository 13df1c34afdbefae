// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CSerialPort;

// One reply byte within the time limit, and the right one; read into the port's receive buffer.
bool ReadOrniiiReply(CSerialPort& port, uint32_t nTimeoutMs, uint8_t nExpected);

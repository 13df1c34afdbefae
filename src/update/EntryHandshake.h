// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "update/RunEnd.h"

class CSerialPort;

// The two bytes that open an ESC or Zo-Ke transfer, each answered by the device: the end of the
// step that failed, or none when the device waits for frames.
std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port);

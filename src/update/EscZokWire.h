// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "update/RunEnd.h"

class CSerialPort;

// The two bytes that open an ESC or Zo-Ke transfer, each answered by the device: the end of the
// step that failed, or none when the device waits for frames.
std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port);

enum class EFrameResult {
    Acknowledged,
    TransferFailed,   // not written in full, or its echo incomplete: not tried again
    NotAcknowledged,  // the last of the writes got no acknowledgement either
};

// Sends one frame of 1..255 bytes and waits for the device's acknowledgement, writing it again
// while the device answers anything else or nothing. Nothing is purged between the writes.
EFrameResult ExchangeFrame(CSerialPort& port, const std::vector<uint8_t>& frame);

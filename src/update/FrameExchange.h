// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

class CSerialPort;

inline constexpr uint8_t kFrameAckByte = 0x01;
inline constexpr uint32_t kFrameEchoTimeoutMs = 2000;
inline constexpr uint32_t kFrameAckTimeoutMs = 2000;
inline constexpr int kMaxFrameWrites = 4;

enum class EFrameResult {
    Acknowledged,
    TransferFailed,   // not written in full, or its echo incomplete: not tried again
    NotAcknowledged,  // the last of the writes got no acknowledgement either
};

// Sends one frame of 1..255 bytes and waits for the device's acknowledgement, writing it again
// while the device answers anything else or nothing. Nothing is purged between the writes.
EFrameResult ExchangeFrame(CSerialPort& port, const std::vector<uint8_t>& frame);

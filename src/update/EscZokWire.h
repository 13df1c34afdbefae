// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "update/RunEnd.h"

class CSerialPort;

// The bytes and time limits of the ESC and Zo-Ke devices, behind the adapter that echoes every
// byte written to it.

inline constexpr uint8_t kEscPingAnswer = 0xD7;
inline constexpr uint8_t kZokPingAnswer = 0x02;
inline constexpr uint32_t kEscZokPingAnswerTimeoutMs = 150;

inline constexpr uint8_t kEnterUpdateByte = 0x39;
inline constexpr uint8_t kEnterUpdateReplyByte = 0x61;
inline constexpr uint8_t kStartTransferByte = 0x31;
inline constexpr uint8_t kStartTransferReplyByte = 0x01;
inline constexpr uint32_t kHandshakeReplyTimeoutMs = 1000;

inline constexpr uint8_t kFrameAckByte = 0x01;
inline constexpr uint32_t kFrameEchoTimeoutMs = 2000;
inline constexpr uint32_t kFrameAckTimeoutMs = 2000;
inline constexpr int kMaxFrameWrites = 4;

// The ESC device completes its update after the last acknowledgement; it is left alone meanwhile.
inline constexpr uint32_t kEscFinalWaitMs = 1000;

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

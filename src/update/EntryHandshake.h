// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

#include "update/RunEnd.h"

class CSerialPort;

// The two bytes that open an ESC or Zo-Ke transfer, each answered by the device.
inline constexpr uint8_t kEnterUpdateByte = 0x39;
inline constexpr uint8_t kEnterUpdateReplyByte = 0x61;
inline constexpr uint8_t kStartTransferByte = 0x31;
inline constexpr uint8_t kStartTransferReplyByte = 0x01;
inline constexpr uint32_t kHandshakeReplyTimeoutMs = 1000;

// The end of the step that failed, or none when the device waits for frames.
std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port);

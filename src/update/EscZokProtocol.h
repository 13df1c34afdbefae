// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The bytes of the device's side of the line.
inline constexpr uint8_t kSimPingByte = 0xD6;
inline constexpr uint8_t kSimEscPingAnswer = 0xD7;
inline constexpr uint8_t kSimZokPingAnswer = 0x02;
inline constexpr uint8_t kSimOrniiiPingAnswer = 0xD7;
inline constexpr uint8_t kSimVersionRequestByte = 0xD7;
inline constexpr uint8_t kSimStartByte = 0x39;
inline constexpr uint8_t kSimStartAnswer = 0x61;
inline constexpr uint8_t kSimEraseByte = 0x31;
inline constexpr uint8_t kSimEraseAnswer = 0x01;
inline constexpr uint8_t kSimRestartByte = 0xDC;
inline constexpr uint8_t kSimRestartAnswer = 0x01;
inline constexpr uint8_t kSimFrameAck = 0x01;

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The bytes and time limits of the link poll and the version query.

inline constexpr uint8_t kPingByte = 0xD6;
inline constexpr uint8_t kEscPingAnswer = 0xD7;
inline constexpr uint8_t kZokPingAnswer = 0x02;
inline constexpr uint8_t kOrniiiPingAnswer = 0xD7;
// The ORNIII port is the device itself and answers more slowly than the adapters.
inline constexpr uint32_t kEscZokPingAnswerTimeoutMs = 150;
inline constexpr uint32_t kOrniiiPingAnswerTimeoutMs = 500;

inline constexpr uint8_t kVersionRequestByte = 0xD7;
inline constexpr uint8_t kVersionReplyBytes = 7;
inline constexpr uint32_t kVersionReplyTimeoutMs = 200;

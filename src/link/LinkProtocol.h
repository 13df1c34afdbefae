// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The bytes and time limits every family's link poll and version query share; each family's own
// answers stand in its wire module's header (update/EscZokWire.h, update/OrniiiWire.h).

inline constexpr uint8_t kPingByte = 0xD6;

inline constexpr uint8_t kVersionRequestByte = 0xD7;
inline constexpr uint8_t kVersionReplyBytes = 7;
inline constexpr uint32_t kVersionReplyTimeoutMs = 200;

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

// The simulated device families.
enum class ESimFamily { Esc, Zoke, Orniii };

using SimClock = std::chrono::steady_clock;
using SimTime = SimClock::time_point;

// The seven bytes a device answers to the version request.
using SVersionBytes = std::array<uint8_t, 7>;

// 01.02.0A.05 as the window shows it; the last three bytes are not shown.
inline constexpr SVersionBytes kDefaultSimVersion = {0x01, 0x02, 0x0A, 0x05, 0x4B, 0x53, 0x4D};
// What a device reports after an update it accepted.
inline constexpr SVersionBytes kDefaultSimUpdatedVersion = {0x01, 0x02, 0x0A, 0x06,
                                                            0x4B, 0x53, 0x4D};

enum class ETraceDir { ToDevice, FromDevice };

// One byte on the line, stamped when the simulator read it from or wrote it to its terminal.
struct STraceEvent {
    SimTime tTime;
    ETraceDir eDir;
    uint8_t byValue;
    // Which terminal carried it: 1 for the first, one more after every comeback.
    int nGeneration;
};

// One frame (ESC, Zo-Ke) or record (ORNIII) of an update, one entry per try.
struct SFrameRecord {
    std::vector<uint8_t> abyBytes;
    // Position in the update: the number of frames acknowledged before it.
    int nIndex = 0;
    // 0 for the first try at this position, one more for every repeat.
    int nTry = 0;
    // The byte the device answered, or -1 when it answered nothing.
    int nReply = -1;
};

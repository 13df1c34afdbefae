// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "SimTypes.h"

using Bytes = std::vector<uint8_t>;

inline Bytes VersionBytes(const SVersionBytes& abyVersion) {
    return {abyVersion.begin(), abyVersion.end()};
}

inline Bytes Concat(Bytes abyFirst, const Bytes& abySecond) {
    abyFirst.insert(abyFirst.end(), abySecond.begin(), abySecond.end());
    return abyFirst;
}

// Waits for a device's answer.
inline constexpr int kReplyWaitMs = 1000;
// Long enough to be sure that nothing more is coming.
inline constexpr int kQuietWaitMs = 100;

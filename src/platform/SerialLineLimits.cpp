// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SerialLine.h"

#include <algorithm>

namespace {
constexpr uint64_t kMsPerSecond = 1000;
}  // namespace

uint32_t CSerialLine::WriteLimitMs(size_t nCount, uint32_t nBaudRate) {
    if (nBaudRate == 0) {
        return kWriteSlackMs;
    }
    const uint64_t nBits = uint64_t(nCount) * kWireBitsPerByte;
    const uint64_t nWireMs = (nBits * kMsPerSecond + nBaudRate - 1) / nBaudRate;
    return uint32_t(std::min<uint64_t>(kWriteSlackMs + nWireMs, UINT32_MAX));
}

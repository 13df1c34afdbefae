// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "common/SSerInfo.h"

// How a wait for the devices to change ended.
enum class EDeviceWait {
    // The devices may have changed since the source last listed them.
    Changed,
    TimedOut,
    // The source cannot tell; it answered at once, and a search paces itself.
    Unwatched,
};

// Where discovery learns which USB serial devices are present.
class CDeviceSource {
public:
    virtual ~CDeviceSource() = default;
    // The present devices that have a friendly name, in a fixed order.
    virtual std::vector<SSerInfo> ListDevices() const = 0;
    // Waits up to nTimeoutMs until the devices may have changed since the last listing.
    virtual EDeviceWait WaitForChange(uint32_t nTimeoutMs) const {
        static_cast<void>(nTimeoutMs);
        return EDeviceWait::Unwatched;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/DeviceChangeWatch.h"
#include "serial/CDeviceSource.h"

// A costly source listed again only when its watch saw the devices change, or when its last
// listing is older than kMaxListingAgeMs; otherwise its last list is answered. A search that asks
// every few milliseconds then costs next to nothing while nothing is plugged in or out, and one
// that waits for a change sleeps until the watch wakes it.
class CWatchedDeviceSource : public CDeviceSource {
public:
    // Also a bound for a change that the watch did not show.
    static constexpr uint32_t kMaxListingAgeMs = 2000;

    CWatchedDeviceSource(std::unique_ptr<CDeviceSource> source,
                         std::unique_ptr<CDeviceChangeWatch> watch);
    std::vector<SSerInfo> ListDevices() const override;
    EDeviceWait WaitForChange(uint32_t nTimeoutMs) const override;

private:
    std::unique_ptr<CDeviceSource> m_source;
    const std::unique_ptr<CDeviceChangeWatch> m_watch;
    mutable std::mutex m_mutex;
    mutable std::optional<std::vector<SSerInfo>> m_listed;
    mutable uint32_t m_nListedAtMs = 0;
};

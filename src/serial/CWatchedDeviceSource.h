// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "serial/CDeviceSource.h"
#include "serial/CFolderChangeWatch.h"

// A costly source listed again only when a folder where its devices show up changed, or when its
// last listing is older than kMaxListingAgeMs; otherwise its last list is answered. A search that
// asks every few milliseconds then costs next to nothing while nothing is plugged in or out.
class CWatchedDeviceSource : public CDeviceSource {
public:
    // Also a bound for a change that no watched folder showed.
    static constexpr uint32_t kMaxListingAgeMs = 2000;

    CWatchedDeviceSource(std::unique_ptr<CDeviceSource> source,
                         const std::vector<std::string>& folders);
    std::vector<SSerInfo> ListDevices() const override;

private:
    std::unique_ptr<CDeviceSource> m_source;
    mutable std::mutex m_mutex;
    mutable CFolderChangeWatch m_watch;
    mutable std::optional<std::vector<SSerInfo>> m_listed;
    mutable uint32_t m_nListedAtMs = 0;
};

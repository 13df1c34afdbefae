// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <optional>

#include "common/SSerInfo.h"

// The device entry of one simulator as discovery sees it: set while the device is present.
class CSimPresence {
public:
    void Set(const SSerInfo& entry);
    void Clear();
    std::optional<SSerInfo> Get() const;

private:
    mutable std::mutex m_mutex;
    std::optional<SSerInfo> m_entry;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSimPresence.h"

// Passes one device entry between threads: each access takes the mutex, and Get returns a copy.
void CSimPresence::Set(const SSerInfo& entry) {
    std::lock_guard lock(m_mutex);
    m_entry = entry;
}

void CSimPresence::Clear() {
    std::lock_guard lock(m_mutex);
    m_entry.reset();
}

std::optional<SSerInfo> CSimPresence::Get() const {
    std::lock_guard lock(m_mutex);
    return m_entry;
}

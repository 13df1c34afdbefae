// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CWatchedDeviceSource.h"

#include "platform/Clock.h"

CWatchedDeviceSource::CWatchedDeviceSource(std::unique_ptr<CDeviceSource> source,
                                           std::unique_ptr<CDeviceChangeWatch> watch)
    : m_source(std::move(source)), m_watch(std::move(watch)) {}

// The changes are taken before the listing, so that one made during it brings the next.
std::vector<SSerInfo> CWatchedDeviceSource::ListDevices() const {
    std::lock_guard lock(m_mutex);
    const bool bChanged = m_watch->TakeChange();
    const uint32_t nNowMs = TickCountMs();
    if (!m_listed || bChanged || nNowMs - m_nListedAtMs > kMaxListingAgeMs) {
        m_nListedAtMs = nNowMs;
        m_listed = m_source->ListDevices();
    }
    return *m_listed;
}

// Without the lock: a listing on another thread goes on meanwhile.
EDeviceWait CWatchedDeviceSource::WaitForChange(uint32_t nTimeoutMs) const {
    if (!m_watch->IsWatching()) {
        return EDeviceWait::Unwatched;
    }
    return m_watch->WaitForChange(nTimeoutMs) ? EDeviceWait::Changed : EDeviceWait::TimedOut;
}

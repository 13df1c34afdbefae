// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CWatchedDeviceSource.h"

CWatchedDeviceSource::CWatchedDeviceSource(std::unique_ptr<CDeviceSource> source,
                                           const QStringList& folders)
    : m_source(std::move(source)), m_watch(folders) {}

// The changes are taken before the listing, so that one made during it brings the next.
CSerInfoArray CWatchedDeviceSource::ListDevices() const {
    std::lock_guard lock(m_mutex);
    const bool bChanged = m_watch.TakeChange();
    if (!m_listed || bChanged || m_listedAt.elapsed() > kMaxListingAgeMs) {
        m_listedAt.start();
        m_listed = m_source->ListDevices();
    }
    return *m_listed;
}

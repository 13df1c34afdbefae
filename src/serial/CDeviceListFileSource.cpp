// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/CDeviceListFileSource.h"

#include <string_view>

#include "platform/RegularFile.h"
#include "serial/DeviceEntryRules.h"

// The changes are taken before the file is read, so that one made during it brings the next.
std::vector<SSerInfo> CDeviceListFileSource::ListDevices() const {
    m_watch.TakeChange();
    std::vector<SSerInfo> list;
    const std::optional<std::vector<uint8_t>> content = ReadSmallRegularFile(m_strPath);
    if (!content) {
        return list;
    }
    std::string_view text(reinterpret_cast<const char*>(content->data()), content->size());
    for (size_t nStart = 0; nStart <= text.size();) {
        const size_t nEnd = std::min(text.find('\n', nStart), text.size());
        if (std::optional<SSerInfo> entry =
                ParseDeviceListLine(text.substr(nStart, nEnd - nStart))) {
            list.push_back(std::move(*entry));
        }
        nStart = nEnd + 1;
    }
    return list;
}

EDeviceWait CDeviceListFileSource::WaitForChange(uint32_t nTimeoutMs) const {
    if (!m_watch.IsWatching()) {
        return EDeviceWait::Unwatched;
    }
    return m_watch.WaitForChange(nTimeoutMs) ? EDeviceWait::Changed : EDeviceWait::TimedOut;
}

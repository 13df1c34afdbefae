// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/DeviceChangeWatch.h"
#include "serial/CDeviceSource.h"

// The devices named in a text file, read afresh at every listing. A file that is missing,
// unreadable, not a regular file or far too big for a list means that no device is present; lines
// that do not parse are skipped. A wait for a change wakes when the file is made, written,
// replaced or removed.
class CDeviceListFileSource : public CDeviceSource {
public:
    explicit CDeviceListFileSource(std::string strPath)
        : m_strPath(std::move(strPath)), m_watch(m_strPath) {}
    std::vector<SSerInfo> ListDevices() const override;
    EDeviceWait WaitForChange(uint32_t nTimeoutMs) const override;
    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    mutable CDeviceChangeWatch m_watch;
};

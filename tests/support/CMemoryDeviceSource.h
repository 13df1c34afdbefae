// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "serial/CDeviceSource.h"

// A device list held in memory, for tests that plug devices in and out by hand.
class CMemoryDeviceSource : public CDeviceSource {
public:
    CMemoryDeviceSource() = default;
    explicit CMemoryDeviceSource(std::vector<SSerInfo> devices) : m_devices(std::move(devices)) {}
    std::vector<SSerInfo> ListDevices() const override { return m_devices; }
    void SetDevices(std::vector<SSerInfo> devices) { m_devices = std::move(devices); }

private:
    std::vector<SSerInfo> m_devices;
};

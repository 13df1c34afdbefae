// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/CDeviceSource.h"

// A device list held in memory, for tests that plug devices in and out by hand.
class CMemoryDeviceSource : public CDeviceSource {
public:
    CMemoryDeviceSource() = default;
    explicit CMemoryDeviceSource(CSerInfoArray devices) : m_devices(std::move(devices)) {}
    CSerInfoArray ListDevices() const override { return m_devices; }
    void SetDevices(CSerInfoArray devices) { m_devices = std::move(devices); }

private:
    CSerInfoArray m_devices;
};

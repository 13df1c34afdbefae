// SPDX-License-Identifier: GPL-3.0-or-later
#include "CSimDeviceSource.h"

#include "CDeviceSimulator.h"
#include "CSimPresence.h"

// Builds the device list afresh on each call from presences shared with the simulators, so an
// entry set or cleared later shows in the next list.
CSimDeviceSource::CSimDeviceSource(std::initializer_list<const CDeviceSimulator*> simulators) {
    for (const CDeviceSimulator* pSimulator : simulators) {
        Add(*pSimulator);
    }
}

void CSimDeviceSource::Add(const CDeviceSimulator& simulator) {
    m_presences.push_back(simulator.Presence());
}

void CSimDeviceSource::AddFixed(const SSerInfo& entry) {
    m_fixed.push_back(entry);
}

std::vector<SSerInfo> CSimDeviceSource::ListDevices() const {
    std::vector<SSerInfo> list = m_fixed;
    for (const auto& presence : m_presences) {
        // Get returns a copy, so the entry tested is the entry listed.
        if (std::optional<SSerInfo> entry = presence->Get()) {
            list.push_back(*entry);
        }
    }
    return list;
}

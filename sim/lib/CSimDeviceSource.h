// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "serial/CDeviceSource.h"

class CDeviceSimulator;
class CSimPresence;

// Discovery over simulators in this process: lists, live, the current entry of every present one
// (following unplugs and re-enumerations), after any fixed entries, in the order added.
// Safe to keep after the simulators are gone: a destroyed simulator is simply absent.
class CSimDeviceSource : public CDeviceSource {
public:
    CSimDeviceSource() = default;
    CSimDeviceSource(std::initializer_list<const CDeviceSimulator*> simulators);

    void Add(const CDeviceSimulator& simulator);
    // A device that is always present, such as an unrelated USB port.
    void AddFixed(const SSerInfo& entry);

    std::vector<SSerInfo> ListDevices() const override;

private:
    std::vector<SSerInfo> m_fixed;
    std::vector<std::shared_ptr<const CSimPresence>> m_presences;
};

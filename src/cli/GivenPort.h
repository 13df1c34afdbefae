// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "common/SSerInfo.h"
#include "serial/CDeviceSource.h"

struct SDeviceFamily;

// The one device that discovery lists for --port: the family's USB identity and the port given,
// either a port name ("COM3", "COM:/dev/ttyUSB0") or a device path ("/dev/ttyUSB0"). A path that
// exists is named by the device it leads to.
SSerInfo GivenPortEntry(const SDeviceFamily& family, const std::string& strPort);

// Discovery for --port. The first time the sources of the machine list the port given, its USB
// location is learnt; from then on the device at that location is answered, on whatever port it
// has, and nothing while it is away, so that an ORNIII device is followed across its restart and
// a device that takes over the old port name is left alone. A port that is never listed there
// (no USB location) is answered as given while its device is there.
class CGivenPortSource : public CDeviceSource {
public:
    CGivenPortSource(const SDeviceFamily& family, const std::string& strPort,
                     std::shared_ptr<const CDeviceSource> present);
    std::vector<SSerInfo> ListDevices() const override;
    EDeviceWait WaitForChange(uint32_t nTimeoutMs) const override;

private:
    void LearnLocation(const std::vector<SSerInfo>& present) const;

    const SDeviceFamily& m_family;
    mutable SSerInfo m_given;
    std::shared_ptr<const CDeviceSource> m_present;
    mutable std::mutex m_mutex;
};

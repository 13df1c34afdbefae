// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "common/SSerInfo.h"

// Where discovery learns which USB serial devices are present.
class CDeviceSource {
public:
    virtual ~CDeviceSource() = default;
    // The present devices that have a friendly name, in a fixed order.
    virtual std::vector<SSerInfo> ListDevices() const = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/CDeviceSource.h"

// The USB serial ports this machine has, sorted by port name, each with its USB location. Every
// listing reads much of the device tree: DefaultDeviceSource() keeps one behind a watch.
class CSystemDeviceSource : public CDeviceSource {
public:
    std::vector<SSerInfo> ListDevices() const override;
};

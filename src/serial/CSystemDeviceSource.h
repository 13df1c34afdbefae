// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/CDeviceSource.h"

// The USB serial ports this machine has, sorted by port name.
class CSystemDeviceSource : public CDeviceSource {
public:
    CSerInfoArray ListDevices() const override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "serial/SSerInfo.h"

// The one device that discovery lists for --port: the family's USB identity and the port given,
// either a port name ("COM3", "COM:/dev/ttyUSB0") or a device path ("/dev/ttyUSB0"). A path that
// exists is named by the device it leads to.
SSerInfo GivenPortEntry(int32_t nDeviceKind, const QString& strPort);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "common/SUsbLocation.h"
#include "serial/CDeviceSource.h"

// What discovery asks when no source was chosen: the KELVORAN_DEVICE_LIST file when that
// variable names one, the system's USB serial ports otherwise (one source for the process,
// listed again only when devices may have come or gone).
std::shared_ptr<const CDeviceSource> DefaultDeviceSource();

// Whether discovery lists an ORNIII port at the location.
bool IsOrniiiPortListedAt(const SUsbLocation& location);

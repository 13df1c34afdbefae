// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/SSerInfo.h"
#include "common/SUsbLocation.h"
#include "serial/CDeviceSource.h"

// What discovery asks when no source was chosen: the KELVORAN_DEVICE_LIST file when that
// variable names one, the system's USB serial ports otherwise (one source for the process,
// listed again only when devices may have come or gone).
std::shared_ptr<const CDeviceSource> DefaultDeviceSource();

// Whether the devices hold an ORNIII port at the location.
bool HasOrniiiPortAt(const std::vector<SSerInfo>& devices, const SUsbLocation& location);
// Whether discovery lists an ORNIII port at the location.
bool IsOrniiiPortListedAt(const SUsbLocation& location);

// Waits up to nTimeoutMs until the devices discovery lists may have changed since it last listed
// them, on the source of every later discovery.
EDeviceWait WaitForDeviceChange(uint32_t nTimeoutMs);

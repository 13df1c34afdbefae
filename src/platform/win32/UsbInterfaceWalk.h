// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "platform/UsbSerialListing.h"
#include "platform/win32/DeviceSetupCalls.h"

// Every present USB device interface that has a friendly name, in the order the calls list them:
// its path and friendly name as the system gives them, the port read from the friendly name,
// the first of its location paths and the serial number of its instance id. An interface whose
// path or friendly name cannot be read is passed over; a set that cannot be had lists nothing.
std::vector<SUsbSerialPort> ListUsbDeviceInterfaces(const CDeviceSetupCalls& calls);

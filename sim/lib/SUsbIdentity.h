// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "SimTypes.h"

// What a USB gadget shows the host: its ids, strings and serial function.
struct SUsbIdentity {
    uint16_t nVendorId = 0;
    uint16_t nProductId = 0;
    // The configfs function: "acm" (the host's cdc_acm, ttyACM) or "gser" (a vendor-specific
    // serial interface, the host's usbserial, ttyUSB).
    std::string strFunction;
    std::string strProduct;
    std::string strSerialNumber;
};

// ORNIII brings its own ACM port; ESC and Zo-Ke sit behind the adapter's identity.
SUsbIdentity MakeSimUsbIdentity(ESimFamily eFamily, int nSerial);

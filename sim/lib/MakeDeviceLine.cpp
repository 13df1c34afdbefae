// SPDX-License-Identifier: GPL-3.0-or-later
#include "CDeviceLine.h"
#include "CPtyLine.h"
#include "CUsbGadgetLine.h"

std::unique_ptr<CDeviceLine> MakeDeviceLine(const SSimOptions& options, int nSerial) {
    if (options.bUsb) {
        return std::make_unique<CUsbGadgetLine>(MakeSimUsbIdentity(options.eFamily, nSerial));
    }
    return std::make_unique<CPtyLine>();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SUsbIdentity.h"

#include "SimDeviceEntry.h"

namespace {

constexpr uint16_t kAdapterVendorId = 0x10c4;
constexpr uint16_t kAdapterProductId = 0xea60;
constexpr uint16_t kOrniiiVendorId = 0x0483;
constexpr uint16_t kOrniiiProductId = 0x5740;

}  // namespace

SUsbIdentity MakeSimUsbIdentity(ESimFamily eFamily, int nSerial) {
    const std::string strSerial = "KSIM" + std::to_string(nSerial);
    if (eFamily == ESimFamily::Orniii) {
        return SUsbIdentity{kOrniiiVendorId, kOrniiiProductId, "acm", SimProductName(eFamily),
                            strSerial};
    }
    return SUsbIdentity{kAdapterVendorId, kAdapterProductId, "gser", SimProductName(eFamily),
                        strSerial};
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "CAdapterProtocol.h"
#include "COrniiiProtocol.h"

std::unique_ptr<CDeviceProtocol> MakeDeviceProtocol(ESimFamily eFamily, CDeviceContext& context) {
    if (eFamily == ESimFamily::Orniii) {
        return std::make_unique<COrniiiProtocol>(context);
    }
    return std::make_unique<CAdapterProtocol>(eFamily, context);
}

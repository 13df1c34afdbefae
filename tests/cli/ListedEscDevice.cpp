// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListedEscDevice.h"

namespace {
// Starts an ESC simulator and hands it over only once it is present, which may take up to five
// seconds.
constexpr int kDeviceListedMs = 5000;
}

std::unique_ptr<CDeviceSimulator> StartListedEscDevice(const QString& strListFile,
                                                       const SFaultPlan& plan) {
    SSimOptions options;
    options.eFamily = ESimFamily::Esc;
    options.strListFile = strListFile;
    auto sim = std::make_unique<CDeviceSimulator>(options);
    // Set before Start, so that the plan already holds for the first frame.
    sim->SetFaultPlan(plan);
    if (!sim->Start() || !sim->WaitForPresent(true, kDeviceListedMs)) {
        return nullptr;
    }
    return sim;
}

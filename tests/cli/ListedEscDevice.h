// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

#include "CDeviceSimulator.h"

// An ESC device in the test's own process, listed in a device-list file for a CLI process to
// find, so that the test sees every frame it got. Null when it did not start.
std::unique_ptr<CDeviceSimulator> StartListedEscDevice(const QString& strListFile,
                                                       const SFaultPlan& plan = {});

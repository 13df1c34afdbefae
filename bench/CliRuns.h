// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "ChildRun.h"

// kelvoran-update-cli measured from outside, as a script runs it.

struct SStartFigures {
    // Medians of the wall times, from just before the start to the end.
    double dCliMs = 0;
    double dPrintOnlyMs = 0;
};

// kelvoran-update-cli --version and a C program that only prints, nRuns each, alternating.
std::optional<SStartFigures> MeasureCliStart(int nRuns);
// version --family esc --quiet with a simulated ESC device already there (wire model on, found
// through a device list): its first output is the version. Its peak resident set is read.
std::optional<SChildRun> RunVersionWithDevice();
// update --family esc of a .kyc of 64 records (written into the folder) with a device there as
// above, its peak resident set read.
std::optional<SChildRun> RunSmallUpdate(const QString& strDir);
// version --family orniii --wait N with the system's listing and no device: the CPU time of the
// whole run over its wall time.
std::optional<double> MeasureLinkWaitCpuShare(int nWaitSeconds);
// update --family orniii --port on a simulated device that vanishes when it is sent the restart
// command, with the system's listing: the CPU time over nSampleMs of the wait for the device in
// repair mode, from shortly after it vanished.
std::optional<double> MeasureRestartWaitCpuShare(const QString& strFile, int nSampleMs);

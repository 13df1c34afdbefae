// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "SimTypes.h"

// How long a device with the wire model on stays awake for the host's next byte once it has said
// all it had to: a device's UART does not sleep, and the thread's own wake-up would otherwise
// count as the host's. Longer than most turnarounds.
inline constexpr int kAwaitHostUs = 300;

// One whole update by a host in a process of its own, against a simulated device in the bench's
// process with its wire model on.
struct SHostRun {
    bool bSucceeded = false;
    std::vector<STraceEvent> trace;
    // CPU time of the host's whole process, and how often it went to sleep.
    double dCpuMs = 0;
    long nVoluntarySwitches = 0;
};

// kelvoran-update-cli update, finding the device through a device-list file.
SHostRun RunCliUpdate(ESimFamily eFamily, const QString& strFile);
// The bench's plain termios host on the device's terminal; an ORNIII device starts in repair mode.
SHostRun RunReferenceUpdate(ESimFamily eFamily, const QString& strFile);
// The median time one byte takes to a process on a pseudo-terminal's other side and back.
std::optional<double> MeasureFloorUs(int nRoundTrips);

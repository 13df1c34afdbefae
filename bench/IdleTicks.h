// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// The poll while nothing else happens, ESC selected.
enum class EIdleCase {
    NoAdapter,        // discovery of the machine's own USB serial ports finds none that fits
    SilentDevice,     // the adapter is attached, the device never answers the ping
    AnsweringDevice,  // the device answers every ping
};

struct STickFigures {
    // One entry a tick, in milliseconds.
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
};

STickFigures MeasureIdleTicks(EIdleCase eCase, int nTicks);

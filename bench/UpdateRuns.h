// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "SimTypes.h"

// Which window services the controller talks to during a run.
enum class EBenchHost {
    Window,     // the Qt window, shown on the offscreen platform: pump and repaint included
    Recording,  // the tests' recording host: the controller and the port alone
};

// One whole update, from the Update click to the run's end.
struct SRunFigures {
    bool bSucceeded = false;
    // Every byte the device saw and sent, stamped by the simulator.
    std::vector<STraceEvent> trace;
    // Acknowledged frames, counted by the pump step that follows each.
    size_t nFrames = 0;
    // The host thread's CPU time and the wall time a frame takes, from one frame's pump step to
    // the next: the median frame's CPU time, and the means.
    double dMedianCpuPerFrameUs = 0;
    double dMeanCpuPerFrameUs = 0;
    double dMeanWallPerFrameUs = 0;
};

// Links a simulated device of the family up and updates it from the file.
SRunFigures RunWholeUpdate(ESimFamily eFamily, const QString& strFile, bool bWireTime,
                           EBenchHost eHost);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/ChildProcess.h"
#include "platform/ProgramFolder.h"

// The probe program beside the test program.
inline std::string ProbePath() {
    return ProgramFolder() + "\\platform_probe.exe";
}

inline constexpr uint32_t kProbeEndsWithinMs = 30000;

// Everything the child wrote until it ended; empty when it did not end in time.
inline std::string OutputToTheEnd(CChildProcess& child) {
    std::string strOutput;
    for (int nWait = 0; nWait < 1000 && !child.HasEnded(); ++nWait) {
        WaitForChildren({&child}, kProbeEndsWithinMs / 1000);
        strOutput += child.TakeOutput();
    }
    return child.HasEnded() ? strOutput + child.TakeOutput() : std::string();
}

// What the child wrote until it wrote a whole line, that line included.
inline std::string OutputToALine(CChildProcess& child) {
    std::string strOutput;
    for (int nWait = 0; nWait < 1000 && strOutput.find('\n') == std::string::npos; ++nWait) {
        WaitForChildren({&child}, kProbeEndsWithinMs / 1000);
        strOutput += child.TakeOutput();
    }
    return strOutput;
}

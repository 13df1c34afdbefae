// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CRecordingHost.h"
#include "SimTypes.h"

// What one update run left behind, on the program's side and on the device's.
struct SRunOutcome {
    ESimFamily eFamily = ESimFamily::Esc;
    std::vector<CRecordingHost::SMessageBox> messageBoxes;
    // Every frame try the device received, in order.
    std::vector<SFrameRecord> frames;
    uint8_t nLinkState = 0;
    bool bPortOpen = false;
    // Serial-port lock files held by this process when the run had ended.
    int nOwnPortLocks = 0;
    std::vector<std::string> timerLog;
    std::optional<unsigned> pollPeriodMs;
    bool bUpdateEnabled = false;
    int64_t nRunMs = 0;

    bool ReportedSuccess() const { return messageBoxes.empty(); }
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>

#include "SFaultPlan.h"

// What the faults of the plan make of one step.
struct SStepActions {
    bool bSilent = false;
    std::optional<uint8_t> oOtherByte;
    std::optional<int> oReplyBytes;
    bool bNoEcho = false;
    std::optional<int> oEchoBytes;
    bool bUnplug = false;
    int nDelayMs = 0;

    // Whether the adapter echoes the step's byte at nPosition (0 for its first).
    bool Echoes(size_t nPosition) const;
};

// The fault plan and how often each command has been received since it was set.
class CFaultState {
public:
    void SetPlan(const SFaultPlan& plan);
    const SFaultPlan& Plan() const { return m_plan; }

    // Counts one receipt of the command.
    SStepActions TakeCommand(ESimStep eStep);
    SStepActions ForFrame(int nIndex, int nTry) const;
    // The plan's own faults, for a byte that is no step.
    SStepActions Base() const;

private:
    SStepActions Resolve(ESimStep eStep, int nIndex, int nTry) const;

    SFaultPlan m_plan;
    std::map<ESimStep, int> m_receipts;
};

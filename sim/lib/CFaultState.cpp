// SPDX-License-Identifier: GPL-3.0-or-later
#include "CFaultState.h"

namespace {

// Turns the fault plan into the actions for one step. TakeCommand uses up a receipt index,
// ForFrame gets its index and try from the caller, and both go through Resolve, which starts from
// Base and applies each matching fault in plan order. A later fault overwrites an earlier byte or
// length, while delays add up: 20 ms and 30 ms make 50.
void ApplyFault(const SStepFault& fault, SStepActions& actions) {
    switch (fault.eKind) {
        case EFaultKind::Silence:
            actions.bSilent = true;
            break;
        case EFaultKind::OtherByte:
            actions.oOtherByte = fault.byValue;
            break;
        case EFaultKind::ShortReply:
            actions.oReplyBytes = fault.nBytes;
            break;
        case EFaultKind::NoEcho:
            actions.bNoEcho = true;
            break;
        case EFaultKind::ShortEcho:
            actions.oEchoBytes = fault.nBytes;
            break;
        case EFaultKind::Unplug:
            actions.bUnplug = true;
            break;
        case EFaultKind::Delay:
            actions.nDelayMs += fault.nDelayMs;
            break;
    }
}

}  // namespace

bool SStepActions::Echoes(size_t nPosition) const {
    // No echo at all wins over a shortened one. With oEchoBytes at 2, positions 0 and 1 are echoed
    // and position 2 is not.
    if (bNoEcho) {
        return false;
    }
    return !oEchoBytes || static_cast<int>(nPosition) < *oEchoBytes;
}

void CFaultState::SetPlan(const SFaultPlan& plan) {
    m_plan = plan;
    // Receipt indexes start again at 0, so the new plan's faults count from its own first command.
    m_receipts.clear();
}

SStepActions CFaultState::TakeCommand(ESimStep eStep) {
    // A step not seen before starts at 0, so its first receipt gets index 0 and the next one 1.
    const int nIndex = m_receipts[eStep]++;
    return Resolve(eStep, nIndex, 0);
}

SStepActions CFaultState::ForFrame(int nIndex, int nTry) const {
    return Resolve(ESimStep::Frame, nIndex, nTry);
}

SStepActions CFaultState::Base() const {
    SStepActions actions;
    actions.bSilent = m_plan.bSilent;
    actions.bNoEcho = m_plan.bNoEcho;
    return actions;
}

SStepActions CFaultState::Resolve(ESimStep eStep, int nIndex, int nTry) const {
    SStepActions actions = Base();
    for (const SStepFault& fault : m_plan.aFaults) {
        if (fault.Matches(eStep, nIndex, nTry)) {
            ApplyFault(fault, actions);
        }
    }
    return actions;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "SFaultPlan.h"

bool SStepFault::Matches(ESimStep eAt, int nAtIndex, int nAtTry) const {
    if (eAt != eStep) {
        return false;
    }
    if (eStep == ESimStep::Frame) {
        return (nIndex == kAlways || nAtIndex == nIndex) && (nTimes == kAlways || nAtTry < nTimes);
    }
    return nAtIndex >= nIndex && (nTimes == kAlways || nAtIndex < nIndex + nTimes);
}

SFaultPlan& SFaultPlan::Add(const SStepFault& fault) {
    aFaults.push_back(fault);
    return *this;
}

namespace {

SStepFault MakeFault(ESimStep eStep, EFaultKind eKind, int nIndex, int nTimes) {
    SStepFault fault;
    fault.eStep = eStep;
    fault.eKind = eKind;
    fault.nIndex = nIndex;
    fault.nTimes = nTimes;
    return fault;
}

}  // namespace

SStepFault SFaultPlan::SilenceAt(ESimStep eStep, int nIndex, int nTimes) {
    return MakeFault(eStep, EFaultKind::Silence, nIndex, nTimes);
}

SStepFault SFaultPlan::OtherByteAt(ESimStep eStep, uint8_t byValue, int nIndex, int nTimes) {
    SStepFault fault = MakeFault(eStep, EFaultKind::OtherByte, nIndex, nTimes);
    fault.byValue = byValue;
    return fault;
}

SStepFault SFaultPlan::ShortReplyAt(ESimStep eStep, int nBytes, int nIndex, int nTimes) {
    SStepFault fault = MakeFault(eStep, EFaultKind::ShortReply, nIndex, nTimes);
    fault.nBytes = nBytes;
    return fault;
}

SStepFault SFaultPlan::NoEchoAt(ESimStep eStep, int nIndex, int nTimes) {
    return MakeFault(eStep, EFaultKind::NoEcho, nIndex, nTimes);
}

SStepFault SFaultPlan::ShortEchoAt(ESimStep eStep, int nBytes, int nIndex, int nTimes) {
    SStepFault fault = MakeFault(eStep, EFaultKind::ShortEcho, nIndex, nTimes);
    fault.nBytes = nBytes;
    return fault;
}

SStepFault SFaultPlan::UnplugAt(ESimStep eStep, int nIndex) {
    return MakeFault(eStep, EFaultKind::Unplug, nIndex, 1);
}

SStepFault SFaultPlan::DelayAt(ESimStep eStep, int nDelayMs, int nIndex, int nTimes) {
    SStepFault fault = MakeFault(eStep, EFaultKind::Delay, nIndex, nTimes);
    fault.nDelayMs = nDelayMs;
    return fault;
}

SStepFault SFaultPlan::NakFrame(int nFrame, int nTries, uint8_t byNak) {
    return OtherByteAt(ESimStep::Frame, byNak, nFrame, nTries);
}

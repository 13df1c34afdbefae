// SPDX-License-Identifier: GPL-3.0-or-later
#include "RandomFaultPlans.h"

#include <array>
#include <sstream>

namespace {

constexpr std::array kSteps = {ESimStep::Ping,  ESimStep::Version, ESimStep::Start,
                               ESimStep::Erase, ESimStep::Restart, ESimStep::Frame};
constexpr std::array kFastKinds = {EFaultKind::OtherByte, EFaultKind::Unplug, EFaultKind::Delay};
constexpr std::array kSlowKinds = {EFaultKind::Silence, EFaultKind::ShortReply,
                                   EFaultKind::NoEcho,  EFaultKind::ShortEcho,
                                   EFaultKind::Delay,   EFaultKind::Unplug};
// A delay the program waits out.
constexpr int kMaxShortDelayMs = 60;
// An ESC or Zo-Ke frame acknowledged after its limit is left out: nothing in the protocol tells
// that late answer from the answer to a later frame, so a run can count a frame the device
// refused as acknowledged and report a success without it. A slow answer still in time is
// drawn instead.
constexpr int kSlowFrameAckMs = 1500;
// Commands a run sends more than once (the ORNIII ping while it waits for the device).
constexpr int kMaxCommandIndex = 2;
// The plan-wide faults, each costing one long wait.
constexpr double kPlanFlagShare = 0.15;

int Draw(std::mt19937& random, int nLow, int nHigh) {
    return std::uniform_int_distribution<int>(nLow, nHigh)(random);
}

bool Chance(std::mt19937& random, double dShare) {
    return std::bernoulli_distribution(dShare)(random);
}

template <typename T, size_t N>
T Pick(const std::array<T, N>& choices, std::mt19937& random) {
    return choices[static_cast<size_t>(Draw(random, 0, static_cast<int>(N) - 1))];
}

// A slow fault mostly strikes once, as every strike costs a time-out. A fast one may strike
// without end where that ends the run at once; at the ping and the restart command it would
// keep an ORNIII run looking for its device for seconds.
int DrawTimes(ESimStep eStep, bool bSlow, std::mt19937& random) {
    if (bSlow) {
        return Chance(random, 0.15) ? SStepFault::kAlways : Draw(random, 1, 2);
    }
    const bool bEndsTheRun =
        eStep == ESimStep::Start || eStep == ESimStep::Erase || eStep == ESimStep::Frame;
    return bEndsTheRun && Chance(random, 0.3) ? SStepFault::kAlways : Draw(random, 1, 4);
}

// An unplug at the ping or the restart command leaves an ORNIII run waiting seconds for the
// device to come back; only the slow faults do that.
bool CostsTheWaitForTheDevice(ESimStep eStep, EFaultKind eKind) {
    return eKind == EFaultKind::Unplug &&
           (eStep == ESimStep::Ping || eStep == ESimStep::Version || eStep == ESimStep::Restart);
}

SStepFault DrawStepFault(ESimFamily eFamily, int nFrames, bool bSlow, std::mt19937& random) {
    SStepFault fault;
    fault.eStep = Pick(kSteps, random);
    fault.eKind = bSlow ? Pick(kSlowKinds, random) : Pick(kFastKinds, random);
    if (!bSlow && CostsTheWaitForTheDevice(fault.eStep, fault.eKind)) {
        fault.eStep = ESimStep::Frame;
    }
    fault.nIndex = fault.eStep == ESimStep::Frame ? Draw(random, 0, nFrames - 1)
                                                  : Draw(random, 0, kMaxCommandIndex);
    fault.nTimes = fault.eKind == EFaultKind::Unplug ? 1 : DrawTimes(fault.eStep, bSlow, random);
    // Any byte at all, the right answer included now and then.
    fault.byValue = static_cast<uint8_t>(Chance(random, 0.1) ? 0x01 : Draw(random, 0, 255));
    fault.nBytes = Draw(random, 0, 3);
    fault.nDelayMs = bSlow ? kLongFaultDelayMs : Draw(random, 1, kMaxShortDelayMs);
    if (bSlow && fault.eStep == ESimStep::Frame && eFamily != ESimFamily::Orniii) {
        fault.nDelayMs = kSlowFrameAckMs;
    }
    return fault;
}

void DrawPlanFlag(ESimFamily eFamily, SFaultPlan& plan, std::mt19937& random) {
    if (eFamily == ESimFamily::Orniii) {
        plan.bNeverReturns = true;
    } else if (Chance(random, 0.5)) {
        plan.bSilent = true;
    } else {
        plan.bNoEcho = true;
    }
}

const char* StepName(ESimStep eStep) {
    switch (eStep) {
        case ESimStep::Ping:
            return "ping";
        case ESimStep::Version:
            return "version";
        case ESimStep::Start:
            return "start";
        case ESimStep::Erase:
            return "erase";
        case ESimStep::Restart:
            return "restart";
        case ESimStep::Frame:
            return "frame";
    }
    return "?";
}

std::string KindText(const SStepFault& fault) {
    std::ostringstream text;
    switch (fault.eKind) {
        case EFaultKind::Silence:
            return "silence";
        case EFaultKind::OtherByte:
            text << "byte 0x" << std::hex << int{fault.byValue};
            return text.str();
        case EFaultKind::ShortReply:
            text << "reply of " << fault.nBytes << " bytes";
            return text.str();
        case EFaultKind::NoEcho:
            return "no echo";
        case EFaultKind::ShortEcho:
            text << "echo of " << fault.nBytes << " bytes";
            return text.str();
        case EFaultKind::Unplug:
            return "unplug";
        case EFaultKind::Delay:
            text << "delay " << fault.nDelayMs << " ms";
            return text.str();
    }
    return "?";
}

}  // namespace

std::string DescribeFault(const SStepFault& fault) {
    std::ostringstream text;
    text << StepName(fault.eStep) << " #" << fault.nIndex << ": " << KindText(fault) << ", ";
    if (fault.nTimes == SStepFault::kAlways) {
        text << "from then on";
    } else {
        text << fault.nTimes << "x";
    }
    return text.str();
}

SDrawnPlan DrawFaultPlan(ESimFamily eFamily, int nFrames, const SPlanMix& mix,
                         std::mt19937& random) {
    SDrawnPlan drawn;
    if (Chance(random, mix.dCleanShare)) {
        drawn.strDescription = "no fault";
        return drawn;
    }
    const int nFaults = Draw(random, 1, kMaxFaultsPerPlan);
    for (int i = 0; i < nFaults; ++i) {
        const bool bSlow = Chance(random, mix.dSlowShare);
        if (bSlow && Chance(random, kPlanFlagShare)) {
            DrawPlanFlag(eFamily, drawn.plan, random);
            continue;
        }
        drawn.plan.Add(DrawStepFault(eFamily, nFrames, bSlow, random));
    }
    std::ostringstream text;
    const char* pszSeparator = "";
    if (drawn.plan.bSilent) {
        text << "silent device";
        pszSeparator = "; ";
    }
    if (drawn.plan.bNoEcho) {
        text << pszSeparator << "adapter without echo";
        pszSeparator = "; ";
    }
    if (drawn.plan.bNeverReturns) {
        text << pszSeparator << "never returns from its restart";
        pszSeparator = "; ";
    }
    for (const SStepFault& fault : drawn.plan.aFaults) {
        text << pszSeparator << DescribeFault(fault);
        pszSeparator = "; ";
    }
    drawn.strDescription = text.str();
    return drawn;
}

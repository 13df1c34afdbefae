// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <random>
#include <string>

#include "SFaultPlan.h"
#include "SimTypes.h"

// A long delay is longer than every reply limit of every family; the delays of the faults that
// strike one step add up.
inline constexpr int kLongFaultDelayMs = 3200;
inline constexpr int kMaxFaultsPerPlan = 2;

// A fault plan drawn for one run. Most faults cost the run no waiting (another byte, an unplug,
// a short delay); a few make it wait out a time-out, so that a few hundred runs stay quick.

struct SDrawnPlan {
    SFaultPlan plan;
    std::string strDescription;
};

struct SPlanMix {
    // The share of runs without any fault.
    double dCleanShare = 0.2;
    // The share of faults that cost a time-out.
    double dSlowShare = 0.06;
};

SDrawnPlan DrawFaultPlan(ESimFamily eFamily, int nFrames, const SPlanMix& mix,
                         std::mt19937& random);

std::string DescribeFault(const SStepFault& fault);

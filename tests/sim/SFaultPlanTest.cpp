// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "SFaultPlan.h"

namespace {

// Decides for one planned fault at a time whether it applies to a given step, index and try,
// without starting a device. A table of cases feeds a single parameterised test that compares
// Matches with the expected flag.
constexpr int kAlways = SStepFault::kAlways;

struct SMatchCase {
    const char* pName;
    SStepFault fault;
    ESimStep eAt;
    int nAtIndex;
    int nAtTry;
    bool bMatches;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the struct;
// otherwise a failure prints raw bytes.
void PrintTo(const SMatchCase& matchCase, std::ostream* pStream) {
    *pStream << matchCase.pName;
}

// SilenceAt(Ping, 2, 2) covers indexes 2 and 3, so 3 matches and 4 does not; without the count,
// index 9 still matches. NakFrame(3, 2) covers tries 0 and 1 of frame 3.
const SMatchCase kMatchCases[] = {
    {"OtherStep", SFaultPlan::SilenceAt(ESimStep::Ping), ESimStep::Version, 0, 0, false},
    {"CommandFromItsIndexOn", SFaultPlan::SilenceAt(ESimStep::Ping, 2), ESimStep::Ping, 9, 0, true},
    {"CommandBeforeItsIndex", SFaultPlan::SilenceAt(ESimStep::Ping, 2), ESimStep::Ping, 1, 0,
     false},
    {"CommandWithinItsTimes", SFaultPlan::SilenceAt(ESimStep::Ping, 2, 2), ESimStep::Ping, 3, 0,
     true},
    {"CommandPastItsTimes", SFaultPlan::SilenceAt(ESimStep::Ping, 2, 2), ESimStep::Ping, 4, 0,
     false},
    {"FrameAtItsPosition", SFaultPlan::NakFrame(3, 2), ESimStep::Frame, 3, 1, true},
    {"FramePastItsTries", SFaultPlan::NakFrame(3, 2), ESimStep::Frame, 3, 2, false},
    {"FrameElsewhere", SFaultPlan::NakFrame(3, 2), ESimStep::Frame, 4, 0, false},
    {"FrameEveryTry", SFaultPlan::NakFrame(3, kAlways), ESimStep::Frame, 3, 7, true},
    {"EveryFrame", SFaultPlan::DelayAt(ESimStep::Frame, 5, kAlways), ESimStep::Frame, 41, 2, true},
    {"UnplugOnlyOnce", SFaultPlan::UnplugAt(ESimStep::Frame, 1), ESimStep::Frame, 1, 1, false},
};

class SFaultPlanMatchTest : public ::testing::TestWithParam<SMatchCase> {};

TEST_P(SFaultPlanMatchTest, StrikesExactlyWhereItIsBound) {
    const SMatchCase& matchCase = GetParam();
    EXPECT_EQ(matchCase.fault.Matches(matchCase.eAt, matchCase.nAtIndex, matchCase.nAtTry),
              matchCase.bMatches);
}

// gtest needs these names unique and free of spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, SFaultPlanMatchTest, ::testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.pName); });

}  // namespace

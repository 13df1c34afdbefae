// SPDX-License-Identifier: GPL-3.0-or-later
// Schedules that once broke a promise, run in their order on one rig: every run must keep its
// promises on its own, whatever the runs before it left on the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RandomFaultPlans.h"
#include "RunPromises.h"
#include "ScheduleRun.h"

namespace {

using P = SFaultPlan;
using S = ESimStep;

struct SFixedRun {
    SUpdateFile file;
    SFaultPlan plan;
    bool bSuccess;
};

struct SFixedSchedule {
    const char* pszName;
    ESimFamily eFamily;
    std::vector<SFixedRun> runs;
};

void PrintTo(const SFixedSchedule& schedule, std::ostream* os) {
    *os << schedule.pszName;
}

SFaultPlan PlanOf(std::initializer_list<SStepFault> faults) {
    SFaultPlan plan;
    for (const SStepFault& fault : faults) {
        plan.Add(fault);
    }
    return plan;
}

const SUpdateFile kOneEscFrame = {":00\n", {{0x3A, 0x00}}};
const SUpdateFile kSeedEscFile = {
    ":1D51F75ADBF5571594F4B0AB65E4\n:6F1F48B2D89B86\r\n:F3\n",
    {{0x3A, 0x1D, 0x51, 0xF7, 0x5A, 0xDB, 0xF5, 0x57, 0x15, 0x94, 0xF4, 0xB0, 0xAB, 0x65, 0xE4},
     {0x3A, 0x6F, 0x1F, 0x48, 0xB2, 0xD8, 0x9B, 0x86},
     {0x3A, 0xF3}}};
const SUpdateFile kTwoZokRecords = {std::string("\x03\xAA\xBB\x02\x55", 5),
                                    {{0x03, 0xAA, 0xBB}, {0x02, 0x55}}};
// Late enough for the run to give up on it, early enough to land in the next run's wait.
constexpr int kLateEraseMs = 1500;

const SFixedSchedule kSchedules[] = {
    // Seed 2637600525, Esc shard 2, runs 15, 24 and 25: the erase answer the first run gave up
    // on came 3.2 s late, in the middle of the third run, while its device kept silent about
    // the last frame.
    {"EscEraseAnsweredTwoRunsLate",
     ESimFamily::Esc,
     {{kOneEscFrame, PlanOf({P::DelayAt(S::Erase, kLongFaultDelayMs)}), false},
      {kOneEscFrame, PlanOf({P::SilenceAt(S::Start, 0, 2)}), false},
      {kSeedEscFile, PlanOf({P::SilenceAt(S::Frame, 2, 1)}), true}}},
    {"ZokEraseAnsweredInTheNextRun",
     ESimFamily::Zoke,
     {{kTwoZokRecords, PlanOf({P::DelayAt(S::Erase, kLateEraseMs, 0, 1)}), false},
      {kTwoZokRecords, PlanOf({P::SilenceAt(S::Frame, 1, 1)}), true}}},
};

class FixedSchedule : public ::testing::TestWithParam<SFixedSchedule> {};

TEST_P(FixedSchedule, EveryRunKeepsItsPromises) {
    const SFixedSchedule& schedule = GetParam();
    CControllerRig rig;
    ASSERT_TRUE(SelectFamily(rig, schedule.eFamily));
    for (size_t nRun = 0; nRun < schedule.runs.size(); ++nRun) {
        const SFixedRun& run = schedule.runs[nRun];
        const SRunOutcome outcome = RunSchedule(rig, run.file, run.plan);
        EXPECT_EQ(outcome.ReportedSuccess(), run.bSuccess) << "run " << nRun;
        for (const std::string& strBroken : FindBrokenPromises(outcome, run.file)) {
            ADD_FAILURE() << "run " << nRun << ": " << strBroken;
        }
        ASSERT_TRUE(Recover(rig)) << "run " << nRun;
    }
}

INSTANTIATE_TEST_SUITE_P(Schedules, FixedSchedule, ::testing::ValuesIn(kSchedules),
                         [](const ::testing::TestParamInfo<SFixedSchedule>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// A soak: hundreds of updates in one process, the three families in turn, successes and failures
// mixed; what the process holds at the end must be what it held after the warm-up.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "ProcessResources.h"
#include "RandomFaultPlans.h"
#include "RandomUpdateFiles.h"
#include "RunPromises.h"
#include "ScheduleRun.h"
#include "ScheduleSeed.h"

namespace {

constexpr int kRuns = 500;
// The first runs start every device and fill the caches of Qt and the allocator.
constexpr int kWarmUpRuns = 60;
constexpr int kRunsPerFamily = 10;
constexpr ESimFamily kFamilies[] = {ESimFamily::Zoke, ESimFamily::Orniii, ESimFamily::Esc};
constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));
// Only faults that end a run at once, so that the soak stays short.
constexpr SPlanMix kSoakMix{0.4, 0.0};
constexpr int kFdSettleMs = 1000;
// The allocator keeps some freed memory; a leak of a few hundred bytes a run shows well above
// this over the runs after the warm-up.
constexpr int64_t kResidentMarginKiB = 2048;

// Both counts are taken right after a family was selected and its link came up.
static_assert(kWarmUpRuns % kRunsPerFamily == 0);

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSetMeaningful = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSetMeaningful = false;
#else
constexpr bool kResidentSetMeaningful = true;
#endif
#else
constexpr bool kResidentSetMeaningful = true;
#endif

ESimFamily FamilyOfRun(int nRun) {
    return kFamilies[(nRun / kRunsPerFamily) % kFamilyCount];
}

TEST(Soak, FiveHundredRunsGiveBackEveryDescriptorAndTheirMemory) {
    const uint32_t nSeed = ScheduleSeed();
    std::cout << DescribeSeed(nSeed) << std::endl;
    RecordProperty("seed", std::to_string(nSeed));
    std::mt19937 random(nSeed);

    CControllerRig rig;
    int nFdsAfterWarmUp = 0;
    int64_t nResidentAfterWarmUpKiB = 0;
    int nSuccesses = 0;
    for (int nRun = 0; nRun < kRuns; ++nRun) {
        const ESimFamily eFamily = FamilyOfRun(nRun);
        if (nRun % kRunsPerFamily == 0) {
            ASSERT_TRUE(SelectFamily(rig, eFamily))
                << "run " << nRun << ", " << DescribeSeed(nSeed);
        }
        if (nRun == kWarmUpRuns) {
            nFdsAfterWarmUp = CountOpenFds();
            nResidentAfterWarmUpKiB = ResidentKiB();
        }
        const SUpdateFile file = DrawUpdateFile(eFamily, random);
        const SDrawnPlan drawn =
            DrawFaultPlan(eFamily, static_cast<int>(file.frames.size()), kSoakMix, random);
        const SRunOutcome outcome = RunSchedule(rig, file, drawn.plan);
        nSuccesses += outcome.ReportedSuccess() ? 1 : 0;
        for (const std::string& strBroken : FindBrokenPromises(outcome, file)) {
            ADD_FAILURE() << "run " << nRun << ", " << DescribeSeed(nSeed)
                          << "\n  faults: " << drawn.strDescription << "\n  broken: " << strBroken;
        }
        ASSERT_TRUE(Recover(rig)) << "run " << nRun << ", " << DescribeSeed(nSeed);
    }
    ASSERT_TRUE(SelectFamily(rig, FamilyOfRun(kWarmUpRuns)));

    const int nFds = WaitForFdCount(nFdsAfterWarmUp, kFdSettleMs);
    const int64_t nResidentKiB = ResidentKiB();
    std::cout << nSuccesses << " of " << kRuns << " runs succeeded; descriptors " << nFdsAfterWarmUp
              << " -> " << nFds << ", resident " << nResidentAfterWarmUpKiB << " KiB -> "
              << nResidentKiB << " KiB" << std::endl;
    // Both kinds of end, each in numbers.
    EXPECT_GE(nSuccesses, kRuns / 10);
    EXPECT_GE(kRuns - nSuccesses, kRuns / 10);
    EXPECT_EQ(nFds, nFdsAfterWarmUp) << ListOpenFds();
    if (kResidentSetMeaningful) {
        EXPECT_LE(nResidentKiB, nResidentAfterWarmUpKiB + kResidentMarginKiB);
    } else {
        std::cout << "resident memory not compared: AddressSanitizer holds freed memory back"
                  << std::endl;
    }
}

}  // namespace

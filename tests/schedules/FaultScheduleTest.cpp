// SPDX-License-Identifier: GPL-3.0-or-later
// Random fault schedules: many updates of each family against a simulated device that shows
// faults drawn from every step and kind, each run checked against what a run must promise.
#include <gtest/gtest.h>
#include <cstdio>

#include <string>
#include <vector>

#include <QElapsedTimer>
#include <iostream>
#include <map>
#include <sstream>

#include "ProcessResources.h"
#include "RandomFaultPlans.h"
#include "RandomUpdateFiles.h"
#include "RunPromises.h"
#include "ScheduleRun.h"
#include "ScheduleSeed.h"

namespace {

// Per family: kShards cases of kRunsPerShard runs, run side by side by ctest.
constexpr int kShards = 10;
constexpr int kRunsPerShard = 30;
// A terminal closed by the simulator's thread is gone from the process a moment later.
constexpr int kFdSettleMs = 1000;
// Past this many broken runs a case stops: the first ones tell the story.
constexpr int kMaxReportedRuns = 5;

struct SShard {
    ESimFamily eFamily;
    int nShard;
};

const char* FamilyName(ESimFamily eFamily) {
    switch (eFamily) {
        case ESimFamily::Esc:
            return "Esc";
        case ESimFamily::Zoke:
            return "Zoke";
        case ESimFamily::Orniii:
            return "Orniii";
    }
    return "?";
}

void PrintTo(const SShard& shard, std::ostream* os) {
    *os << FamilyName(shard.eFamily) << " shard " << shard.nShard;
}

std::vector<SShard> AllShards() {
    std::vector<SShard> shards;
    for (ESimFamily eFamily : {ESimFamily::Esc, ESimFamily::Zoke, ESimFamily::Orniii}) {
        for (int nShard = 0; nShard < kShards; ++nShard) {
            shards.push_back({eFamily, nShard});
        }
    }
    return shards;
}

uint32_t ShardSeed(uint32_t nSeed, const SShard& shard) {
    return nSeed + static_cast<uint32_t>(shard.eFamily) * kShards +
           static_cast<uint32_t>(shard.nShard);
}

// The bytes in lower-case hexadecimal, a blank between two.
std::string Hex(const std::string& bytes) {
    std::string text;
    for (const char ch : bytes) {
        char acHex[4];
        std::snprintf(acHex, sizeof acHex, text.empty() ? "%02x" : " %02x",
                      unsigned{static_cast<uint8_t>(ch)});
        text += acHex;
    }
    return text;
}

class FaultSchedule : public ::testing::TestWithParam<SShard> {};

TEST_P(FaultSchedule, EveryRunKeepsItsPromises) {
    const SShard shard = GetParam();
    const uint32_t nSeed = ScheduleSeed();
    std::cout << DescribeSeed(nSeed) << std::endl;
    RecordProperty("seed", std::to_string(nSeed));
    std::mt19937 random(ShardSeed(nSeed, shard));

    CControllerRig rig;
    ASSERT_TRUE(SelectFamily(rig, shard.eFamily));
    const int nFdsLinked = CountOpenFds();

    int nBrokenRuns = 0;
    int64_t nRecoveryMs = 0;
    // How each run ended: how often, and the time those runs took.
    std::map<std::string, std::pair<int, int64_t>> ends;
    for (int nRun = 0; nRun < kRunsPerShard && nBrokenRuns < kMaxReportedRuns; ++nRun) {
        const SUpdateFile file = DrawUpdateFile(shard.eFamily, random);
        const SDrawnPlan drawn =
            DrawFaultPlan(shard.eFamily, static_cast<int>(file.frames.size()), {}, random);
        const SRunOutcome outcome = RunSchedule(rig, file, drawn.plan);
        std::vector<std::string> broken = FindBrokenPromises(outcome, file);
        const std::string strEnd =
            outcome.ReportedSuccess() ? "success" : outcome.messageBoxes.front().strText;
        ++ends[strEnd].first;
        ends[strEnd].second += outcome.nRunMs;

        std::ostringstream context;
        context << DescribeSeed(nSeed) << ", run " << nRun << " of " << FamilyName(shard.eFamily)
                << " shard " << shard.nShard << "\n  faults: " << drawn.strDescription
                << "\n  file: " << Hex(file.content.substr(0, 200)) << "\n  ended: " << strEnd
                << " after " << outcome.nRunMs << " ms";
        QElapsedTimer recoveryClock;
        recoveryClock.start();
        const ::testing::AssertionResult recovered = Recover(rig);
        ASSERT_TRUE(recovered) << context.str();
        if (const int nFds = WaitForFdCount(nFdsLinked, kFdSettleMs); nFds != nFdsLinked) {
            broken.push_back("open descriptors went from " + std::to_string(nFdsLinked) + " to " +
                             std::to_string(nFds) + ":\n" + ListOpenFds());
        }
        nRecoveryMs += recoveryClock.elapsed();
        if (!broken.empty()) {
            ++nBrokenRuns;
            std::ostringstream problems;
            for (const std::string& strProblem : broken) {
                problems << "\n  broken: " << strProblem;
            }
            ADD_FAILURE() << context.str() << problems.str();
        }
    }
    std::cout << "recovery after the runs: " << nRecoveryMs << " ms in all\n";
    for (const auto& [strEnd, count] : ends) {
        std::cout << count.first << " x " << strEnd << ", " << count.second << " ms in all\n";
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, FaultSchedule, ::testing::ValuesIn(AllShards()),
                         [](const ::testing::TestParamInfo<SShard>& info) {
                             return std::string(FamilyName(info.param.eFamily)) +
                                    std::to_string(info.param.nShard);
                         });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>

#include "CDeviceSimulator.h"
#include "CliProcess.h"

// The first try for a device that is there waits for no poll period: the port is attached and
// the device pinged at once. The poll's period (500 ms) is the measure, not the machine's speed:
// a run that waited one period, as it once waited two before its first byte, cannot pass.
namespace {

constexpr int kDeviceListedMs = 5000;
constexpr auto kPollPeriod = std::chrono::milliseconds(500);

struct SFirstTryCase {
    const char* pFamily;
    ESimFamily eFamily;
};

class CliFirstTry : public ::testing::TestWithParam<SFirstTryCase> {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

TEST_P(CliFirstTry, VersionComesWithinAPollPeriodOfTheStart) {
    SSimOptions options;
    options.eFamily = GetParam().eFamily;
    options.strListFile = dir.filePath("devices.list");
    CDeviceSimulator sim(options);
    ASSERT_TRUE(sim.Start());
    ASSERT_TRUE(sim.WaitForPresent(true, kDeviceListedMs));

    const SimTime tStart = SimClock::now();
    const SCliResult result =
        RunCli({"version", "--family", GetParam().pFamily, "--quiet"}, options.strListFile);
    const SimTime tEnd = SimClock::now();
    ASSERT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << DescribeResult(result);
    EXPECT_EQ(result.strOut, "01.02.0A.05\n");

    const std::vector<STraceEvent> trace = sim.Trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front().eDir, ETraceDir::ToDevice);
    EXPECT_LT(trace.front().tTime - tStart, kPollPeriod);
    EXPECT_LT(tEnd - tStart, 2 * kPollPeriod);
}

INSTANTIATE_TEST_SUITE_P(EveryFamily, CliFirstTry,
                         ::testing::Values(SFirstTryCase{"esc", ESimFamily::Esc},
                                           SFirstTryCase{"zoke", ESimFamily::Zoke},
                                           SFirstTryCase{"orniii", ESimFamily::Orniii}),
                         [](const ::testing::TestParamInfo<SFirstTryCase>& info) {
                             return std::string(info.param.pFamily);
                         });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CliProcess.h"
#include "UsbRig.h"

namespace {

constexpr size_t kSampleRecords = 200;

// Which of the two devices the records went to.
enum class EWritten { Restarted, AlreadyInRepairMode };

struct STwoDeviceRow {
    const char* pName;
    // The device in repair mode is plugged in first, so it has the lower node.
    bool bRepairModeFirst;
    EWritten eWritten;
};

class UsbTwoOrniiiTest : public testing::TestWithParam<STwoDeviceRow> {};

// What the program does today: after the restart it takes the first ORNIII port in repair
// mode, which need not be the device it restarted.
TEST_P(UsbTwoOrniiiTest, RecordsWhichDeviceTheRunWritesAfterTheRestart) {
    const STwoDeviceRow& row = GetParam();
    SSimOptions repairOptions;
    repairOptions.eFamily = ESimFamily::Orniii;
    repairOptions.bUsb = true;
    repairOptions.bWireTime = true;
    repairOptions.bStartInRepairMode = true;
    repairOptions.nSerial = NextUsbSerial();
    CDeviceSimulator inRepair(repairOptions);
    const int nNormalSerial = NextUsbSerial();
    const auto normal = MakeUsbSimulator(ESimFamily::Orniii, nNormalSerial);
    CDeviceSimulator& first = row.bRepairModeFirst ? inRepair : *normal;
    CDeviceSimulator& second = row.bRepairModeFirst ? *normal : inRepair;
    const int nFirstSerial = row.bRepairModeFirst ? repairOptions.nSerial : nNormalSerial;
    const int nSecondSerial = row.bRepairModeFirst ? nNormalSerial : repairOptions.nSerial;
    ASSERT_TRUE(first.Start());
    ASSERT_FALSE(WaitForHostNode(nFirstSerial).isEmpty());
    ASSERT_TRUE(second.Start());
    ASSERT_FALSE(WaitForHostNode(nSecondSerial).isEmpty());

    const SCliResult result =
        RunCli({"update", "--family", "orniii", "--file", SampleFileOf(ESimFamily::Orniii)}, {});

    const size_t nToRestarted = normal->Frames().size();
    const size_t nToRepair = inRepair.Frames().size();
    std::printf(
        "[ figure ] %s: exit %d, records to the restarted device %zu, to the one "
        "already in repair mode %zu\n",
        row.pName, result.nExitCode, nToRestarted, nToRepair);
    EXPECT_EQ(result.nExitCode, 0) << result.strErr.toStdString();
    EXPECT_EQ(nToRestarted, row.eWritten == EWritten::Restarted ? kSampleRecords : 0u);
    EXPECT_EQ(nToRepair, row.eWritten == EWritten::AlreadyInRepairMode ? kSampleRecords : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, UsbTwoOrniiiTest,
    testing::Values(STwoDeviceRow{"RepairModeDeviceFirst", true, EWritten::AlreadyInRepairMode},
                    STwoDeviceRow{"RepairModeDeviceSecond", false, EWritten::AlreadyInRepairMode}),
    [](const testing::TestParamInfo<STwoDeviceRow>& info) {
        return std::string(info.param.pName);
    });

}  // namespace

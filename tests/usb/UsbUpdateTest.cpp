// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "CliProcess.h"
#include "UsbRig.h"

namespace {

struct SUpdateRow {
    ESimFamily eFamily;
    // Frames of the sample file, each acknowledged on its first try.
    size_t nFrames;
    // The device comes back as a new USB device during the run.
    bool bReenumerates;
};

class UsbUpdateTest : public testing::TestWithParam<SUpdateRow> {};

// ORNIII: the old node is held open by another program through the restart, so the device comes
// back on a new ttyACM node, which the run must find by its identity.
TEST_P(UsbUpdateTest, SampleFileGoesThroughTheKernelsDriverToTheDevice) {
    const SUpdateRow& row = GetParam();
    const int nSerial = NextUsbSerial();
    const auto sim = MakeUsbSimulator(row.eFamily, nSerial);
    ASSERT_TRUE(sim->Start());
    const QString strNode = WaitForHostNode(nSerial);
    ASSERT_FALSE(strNode.isEmpty());
    const int fdHeld = open(strNode.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fdHeld, 0);

    const SCliResult result = RunCli(
        {"update", "--family", FamilyArgument(row.eFamily), "--file", SampleFileOf(row.eFamily)},
        {});
    close(fdHeld);

    EXPECT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << result.strErr.toStdString();
    EXPECT_EQ(result.strErr, QString());
    EXPECT_TRUE(result.strOut.contains("Transferring.. 100%")) << result.strOut.toStdString();
    EXPECT_EQ(sim->Frames().size(), row.nFrames);
    EXPECT_TRUE(EachFrameAcknowledgedAtFirstTry(sim->Frames()));
    EXPECT_EQ(sim->Generation(), row.bReenumerates ? 2 : 1);
    if (row.bReenumerates) {
        const QString strNewNode = WaitForHostNode(nSerial);
        EXPECT_NE(strNewNode, strNode);
        EXPECT_TRUE(strNewNode.startsWith("/dev/ttyACM")) << strNewNode.toStdString();
    }
    std::printf("[ figure ] %s update through the CLI: %lld ms\n",
                qPrintable(FamilyArgument(row.eFamily)), static_cast<long long>(result.nElapsedMs));
}

INSTANTIATE_TEST_SUITE_P(Families, UsbUpdateTest,
                         testing::Values(SUpdateRow{ESimFamily::Esc, 25, false},
                                         SUpdateRow{ESimFamily::Zoke, 40, false},
                                         SUpdateRow{ESimFamily::Orniii, 200, true}),
                         [](const testing::TestParamInfo<SUpdateRow>& info) {
                             return FamilyArgument(info.param.eFamily).toStdString();
                         });

}  // namespace

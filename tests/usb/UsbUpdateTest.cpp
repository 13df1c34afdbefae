// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "CUsbScene.h"
#include "CliProcess.h"
#include "UsbRig.h"
#include "common/ControlIds.h"

namespace {

constexpr const char* kUpdatedVersionText = "01.02.0A.06";
// ESC and Zo-Ke: one tick pings and reads the version; ORNIII first attaches the port anew.
constexpr int kTicksToShowVersion = 6;

struct SUpdateRow {
    ESimFamily eFamily;
    // Frames of the sample file, each acknowledged on its first try.
    size_t nFrames;
    // The device comes back as a new USB device during the run.
    bool bReenumerates;
};

// ORNIII: the old node is held open by another program through the restart, so the device comes
// back on a new ttyACM node, which the run must find by its identity.
class UsbUpdateTest : public testing::TestWithParam<SUpdateRow> {
protected:
    void TearDown() override {
        if (m_fdHeld >= 0) {
            close(m_fdHeld);
        }
    }

    void HoldNode(int nSerial) {
        m_strNode = WaitForHostNode(nSerial);
        ASSERT_FALSE(m_strNode.isEmpty());
        m_fdHeld = open(m_strNode.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        ASSERT_GE(m_fdHeld, 0);
    }

    void ExpectDelivered(const CDeviceSimulator& sim, int nSerial) const {
        const SUpdateRow& row = GetParam();
        EXPECT_EQ(sim.Frames().size(), row.nFrames);
        EXPECT_TRUE(EachFrameAcknowledgedAtFirstTry(sim.Frames()));
        EXPECT_EQ(sim.Generation(), row.bReenumerates ? 2 : 1);
        const QString strNode = WaitForHostNode(nSerial);
        EXPECT_EQ(strNode != m_strNode, row.bReenumerates) << strNode.toStdString();
    }

    QString m_strNode;
    int m_fdHeld = -1;
};

TEST_P(UsbUpdateTest, SampleFileGoesThroughTheCliAndTheKernelsDriver) {
    const SUpdateRow& row = GetParam();
    const int nSerial = NextUsbSerial();
    const auto sim = MakeUsbSimulator(row.eFamily, nSerial);
    ASSERT_TRUE(sim->Start());
    HoldNode(nSerial);

    const SCliResult result = RunCli(
        {"update", "--family", FamilyArgument(row.eFamily), "--file", SampleFileOf(row.eFamily)},
        {});

    EXPECT_TRUE(result.bFinished);
    EXPECT_EQ(result.nExitCode, 0) << result.strErr.toStdString();
    EXPECT_EQ(result.strErr, QString());
    EXPECT_TRUE(result.strOut.contains("Transferring.. 100%")) << result.strOut.toStdString();
    ExpectDelivered(*sim, nSerial);
    std::printf("[ figure ] %s update through the CLI: %lld ms\n",
                qPrintable(FamilyArgument(row.eFamily)), static_cast<long long>(result.nElapsedMs));
}

// The window's way: the controller runs the update, then the poll shows the new version.
TEST_P(UsbUpdateTest, SampleFileGoesThroughTheControllerAndTheNewVersionIsShown) {
    const SUpdateRow& row = GetParam();
    CUsbScene scene(row.eFamily);
    ASSERT_TRUE(scene.Link());
    HoldNode(scene.nSerial);

    const int64_t nRunMs = scene.RunUpdate();

    EXPECT_TRUE(scene.host.messageBoxes.empty());
    ExpectDelivered(*scene.sim, scene.nSerial);
    const int64_t nShownMs = scene.TickUntil(
        [&] { return scene.host.GetDlgItemText(IDC_FIRMWARE_VERSION) == kUpdatedVersionText; },
        kTicksToShowVersion);
    EXPECT_GE(nShownMs, 0);
    std::printf(
        "[ figure ] %s update through the controller: %lld ms, new version shown %lld ms "
        "later\n",
        qPrintable(FamilyArgument(row.eFamily)), static_cast<long long>(nRunMs),
        static_cast<long long>(nShownMs));
}

INSTANTIATE_TEST_SUITE_P(Families, UsbUpdateTest,
                         testing::Values(SUpdateRow{ESimFamily::Esc, 25, false},
                                         SUpdateRow{ESimFamily::Zoke, 40, false},
                                         SUpdateRow{ESimFamily::Orniii, 200, true}),
                         [](const testing::TestParamInfo<SUpdateRow>& info) {
                             return FamilyArgument(info.param.eFamily).toStdString();
                         });

}  // namespace

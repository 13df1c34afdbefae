// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <time.h>

#include <QFile>
#include <future>

#include "CRecordingHost.h"
#include "CliProcess.h"
#include "UsbRig.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "serial/CSystemDeviceSource.h"

namespace {

constexpr size_t kSampleRecords = 200;
const QString kTwoRecordFile =
    QStringLiteral(KELVORAN_SOURCE_DIR "/tests/fixtures/orniii/two-records.upd");
constexpr int kTicksToLink = 6;
constexpr int kAwayMs = 3000;
constexpr int kListingsMeasured = 5;

std::unique_ptr<CDeviceSimulator> MakeOrniii(int nSerial, bool bInRepairMode, int nAwayMs = 300) {
    SSimOptions options;
    options.eFamily = ESimFamily::Orniii;
    options.bUsb = true;
    options.bWireTime = true;
    options.bStartInRepairMode = bInRepairMode;
    options.nReenumerateDelayMs = nAwayMs;
    options.nSerial = nSerial;
    return std::make_unique<CDeviceSimulator>(options);
}

QByteArray RecordsTaken(const CDeviceSimulator& sim) {
    QByteArray bytes;
    for (const SFrameRecord& frame : sim.Frames()) {
        bytes.append(reinterpret_cast<const char*>(frame.abyBytes.data()),
                     static_cast<qsizetype>(frame.abyBytes.size()));
    }
    return bytes;
}

QByteArray FileBytes(const QString& strPath) {
    QFile file(strPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

double ThreadCpuMs() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

// Which of the two devices the poll attaches, and so the run updates.
enum class EWritten { Restarted, AlreadyInRepairMode };

struct STwoDeviceRow {
    const char* pName;
    // The device in repair mode is plugged in first, so it has the lower node.
    bool bRepairModeFirst;
    EWritten eWritten;
};

class UsbTwoOrniiiTest : public testing::TestWithParam<STwoDeviceRow> {};

// The poll attaches the first ORNIII port; the run writes that device, and the other one gets
// no byte, also while the restarted device is away.
TEST_P(UsbTwoOrniiiTest, TheRunWritesOnlyTheDeviceItAttached) {
    const STwoDeviceRow& row = GetParam();
    const int nRepairSerial = NextUsbSerial();
    const int nNormalSerial = NextUsbSerial();
    const auto inRepair = MakeOrniii(nRepairSerial, true);
    const auto normal = MakeOrniii(nNormalSerial, false);
    CDeviceSimulator& first = row.bRepairModeFirst ? *inRepair : *normal;
    CDeviceSimulator& second = row.bRepairModeFirst ? *normal : *inRepair;
    ASSERT_TRUE(first.Start());
    ASSERT_FALSE(WaitForHostNode(row.bRepairModeFirst ? nRepairSerial : nNormalSerial).isEmpty());
    ASSERT_TRUE(second.Start());
    ASSERT_FALSE(WaitForHostNode(row.bRepairModeFirst ? nNormalSerial : nRepairSerial).isEmpty());

    const SCliResult result =
        RunCli({"update", "--family", "orniii", "--file", SampleFileOf(ESimFamily::Orniii)}, {});

    const CDeviceSimulator& written = row.eWritten == EWritten::Restarted ? *normal : *inRepair;
    const CDeviceSimulator& untouched = row.eWritten == EWritten::Restarted ? *inRepair : *normal;
    std::printf(
        "[ figure ] %s: exit %d, records to the restarted device %zu, to the one "
        "already in repair mode %zu\n",
        row.pName, result.nExitCode, normal->Frames().size(), inRepair->Frames().size());
    EXPECT_EQ(result.nExitCode, 0) << result.strErr.toStdString();
    EXPECT_EQ(written.Frames().size(), kSampleRecords);
    EXPECT_TRUE(EachFrameAcknowledgedAtFirstTry(written.Frames()));
    EXPECT_TRUE(untouched.Received().empty()) << untouched.Received().size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, UsbTwoOrniiiTest,
    testing::Values(STwoDeviceRow{"RepairModeDeviceFirst", true, EWritten::AlreadyInRepairMode},
                    STwoDeviceRow{"RepairModeDeviceSecond", false, EWritten::Restarted}),
    [](const testing::TestParamInfo<STwoDeviceRow>& info) {
        return std::string(info.param.pName);
    });

// Each run follows its device by its USB location onto the node it comes back on.
TEST_F(UsbTwoOrniiiTest, TwoRunsAtOnceEachWithItsOwnPort) {
    const int nFirstSerial = NextUsbSerial();
    const int nSecondSerial = NextUsbSerial();
    const auto first = MakeOrniii(nFirstSerial, false);
    const auto second = MakeOrniii(nSecondSerial, false);
    ASSERT_TRUE(first->Start());
    ASSERT_TRUE(second->Start());
    const QString strFirstNode = WaitForHostNode(nFirstSerial);
    const QString strSecondNode = WaitForHostNode(nSecondSerial);
    ASSERT_FALSE(strFirstNode.isEmpty());
    ASSERT_FALSE(strSecondNode.isEmpty());
    const QString strSample = SampleFileOf(ESimFamily::Orniii);

    auto firstRun = std::async(std::launch::async, [&] {
        return RunCli(
            {"update", "--family", "orniii", "--file", kTwoRecordFile, "--port", strFirstNode}, {});
    });
    auto secondRun = std::async(std::launch::async, [&] {
        return RunCli(
            {"update", "--family", "orniii", "--file", strSample, "--port", strSecondNode}, {});
    });
    const SCliResult firstResult = firstRun.get();
    const SCliResult secondResult = secondRun.get();

    EXPECT_EQ(firstResult.nExitCode, 0) << DescribeResult(firstResult);
    EXPECT_EQ(secondResult.nExitCode, 0) << DescribeResult(secondResult);
    EXPECT_EQ(RecordsTaken(*first), FileBytes(kTwoRecordFile));
    EXPECT_EQ(RecordsTaken(*second), FileBytes(strSample));
    EXPECT_EQ(first->Generation(), 2);
    EXPECT_EQ(second->Generation(), 2);
}

// With another ORNIII device present, every attempt of the wait would list the system's ports
// in full; it does so only when a device came or went, and wakes only then.
TEST_F(UsbTwoOrniiiTest, AWaitOfThreeSecondsListsThePortsOnlyWhenTheyChange) {
    const int nOtherSerial = NextUsbSerial();
    const int nSerial = NextUsbSerial();
    const auto other = MakeOrniii(nOtherSerial, true);
    const auto restarted = MakeOrniii(nSerial, false, kAwayMs);
    ASSERT_TRUE(restarted->Start());
    ASSERT_FALSE(WaitForHostNode(nSerial).isEmpty());
    ASSERT_TRUE(other->Start());
    ASSERT_FALSE(WaitForHostNode(nOtherSerial).isEmpty());
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg(host);
    ASSERT_TRUE(dlg.OnInitDialog());
    dlg.OnBnClickedOrniii();
    for (int nTick = 0; nTick < kTicksToLink && dlg.LinkState() < 2; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
    }
    ASSERT_EQ(dlg.LinkState(), 2);
    const double dListingStart = ThreadCpuMs();
    for (int i = 0; i < kListingsMeasured; ++i) {
        CSystemDeviceSource().ListDevices();
    }
    const double dListingMs = (ThreadCpuMs() - dListingStart) / kListingsMeasured;

    host.fileAnswers.push_back(kTwoRecordFile.toStdString());
    const double dStart = ThreadCpuMs();
    dlg.OnBnClickedUpdate();
    const double dRunMs = ThreadCpuMs() - dStart;

    std::printf(
        "[ figure ] one full listing %.2f ms of CPU; the run with a wait of %d ms: %.1f ms "
        "of CPU, %zu pauses\n",
        dListingMs, kAwayMs, dRunMs, host.sleeps.size());
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(RecordsTaken(*restarted), FileBytes(kTwoRecordFile));
    EXPECT_TRUE(other->Received().empty());
    // A full listing at every attempt lists as often as the wait's time allows; watched, the
    // ports are listed again for the device's going and coming and a few times for age. The
    // search sleeps until udev tells of a change instead of pausing between attempts.
    EXPECT_LT(dRunMs, 100.0 + 12.0 * dListingMs);
    EXPECT_LT(host.sleeps.size(), 100u);
}

}  // namespace

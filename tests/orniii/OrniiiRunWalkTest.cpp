// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QStringList>

#include "COrniiiScene.h"
#include "HugeFile.h"
#include "app/ControlIds.h"
#include "app/MessageTexts.h"
#include "update/RunFrame.h"

// Whole ORNIII runs against a device that restarts into repair mode on a new terminal.
namespace {

const QByteArray kRepairHandshake = Bytes({0xD6, 0x39, 0x31});

QString Progress(const COrniiiScene& scene, uint64_t nPercent) {
    return FormatProgressText(scene.dlg.m_ui.Transferring, nPercent);
}

// The restart command on the first terminal, and the run on the one the device came back on.
void ExpectRestartThenRepairRun(const COrniiiScene& scene, const QByteArray& abyRepairBytes) {
    const QByteArray abyFirstTerminal = scene.ReceivedOn(1);
    ASSERT_FALSE(abyFirstTerminal.isEmpty());
    EXPECT_EQ(abyFirstTerminal.at(0), char(0xDC));
    ExpectOnlyPings(abyFirstTerminal.mid(1));
    EXPECT_EQ(scene.ReceivedInRepairMode(), abyRepairBytes);
    EXPECT_EQ(scene.sim.Generation(), 2);
}

void ExpectSuccessfulEnd(const COrniiiScene& scene, uint8_t bPortOpenBefore) {
    EXPECT_TRUE(scene.host.messageBoxes.empty());
    EXPECT_EQ(scene.host.GetDlgItemText(IDC_PROGRESS), QString());
    EXPECT_FALSE(scene.dlg.m_port.IsOpen());
    EXPECT_EQ(scene.dlg.m_nLinkState, 0);
    EXPECT_EQ(scene.dlg.m_bRefreshVersion, 1);
    EXPECT_EQ(scene.dlg.m_bPortOpen, bPortOpenBefore);
    ASSERT_FALSE(scene.host.invalidated.empty());
    EXPECT_EQ(scene.host.invalidated.back(), scene.dlg.m_rcLamps);
    EXPECT_EQ(scene.host.timerLog,
              (std::vector<QString>{QStringLiteral("kill 1"), QStringLiteral("set 1 200")}));
    EXPECT_TRUE(scene.host.textHistory.value(IDC_STATUS).isEmpty());
}

}  // namespace

TEST(OrniiiRun, OneRecordRestartsFindsTheNewPortAndSendsIt) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    const uint8_t bPortOpenBefore = scene.dlg.m_bPortOpen;
    const QByteArray abyRecord = ReadFixture("one-record.upd");

    scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    ExpectRestartThenRepairRun(scene, kRepairHandshake + abyRecord);
    EXPECT_EQ(scene.host.textHistory.value(IDC_PROGRESS),
              (QStringList{Progress(scene, 100), QString()}));
    EXPECT_EQ(scene.host.nPumps, 1);
    ExpectSuccessfulEnd(scene, bPortOpenBefore);
}

TEST(OrniiiRun, TwoHundredRecordsShowEveryWholePercentOnce) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    const uint8_t bPortOpenBefore = scene.dlg.m_bPortOpen;
    // What the progress field shows at each pump, that is after each acknowledged record.
    QStringList shownAtPump;
    for (int nPump = 1; nPump <= 200; ++nPump) {
        scene.host.pumpActions[nPump] = [&scene, &shownAtPump] {
            shownAtPump.append(scene.host.GetDlgItemText(IDC_PROGRESS));
        };
    }

    scene.RunUpdate(scene.CopyFixture("two-hundred-records.upd"));

    ASSERT_EQ(shownAtPump.size(), 200);
    EXPECT_EQ(shownAtPump[0], QString());
    for (int nRecord = 2; nRecord <= 200; ++nRecord) {
        EXPECT_EQ(shownAtPump[nRecord - 1], Progress(scene, nRecord / 2)) << nRecord;
    }
    QStringList expectedTexts;
    for (int nPercent = 1; nPercent <= 100; ++nPercent) {
        expectedTexts.append(Progress(scene, nPercent));
    }
    expectedTexts.append(QString());
    EXPECT_EQ(scene.host.textHistory.value(IDC_PROGRESS), expectedTexts);
    EXPECT_EQ(scene.host.nUpdateWindows, 101);
    ExpectRestartThenRepairRun(scene, kRepairHandshake + ReadFixture("two-hundred-records.upd"));
    ExpectSuccessfulEnd(scene, bPortOpenBefore);
}

TEST(OrniiiRun, DeviceAlreadyInRepairModeIsFoundOnItsPort) {
    SSimOptions options = COrniiiScene::Options();
    options.bStartInRepairMode = true;
    COrniiiScene scene(options);
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    const uint8_t bPortOpenBefore = scene.dlg.m_bPortOpen;

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    // One restart command with its 200 ms wait (its window of 100 ms is over by then); the
    // device stays on its terminal.
    EXPECT_EQ(scene.Received(), Bytes({0xDC}) + kRepairHandshake + ReadFixture("one-record.upd"));
    EXPECT_EQ(scene.sim.Generation(), 1);
    EXPECT_GE(nRunMs, 200);
    ExpectSuccessfulEnd(scene, bPortOpenBefore);
}

TEST(OrniiiRun, TickCounterWrappingDuringTheRestartDoesNoHarm) {
    SSimOptions options = COrniiiScene::Options();
    options.bStartInRepairMode = true;
    COrniiiScene scene(options);
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    const uint8_t bPortOpenBefore = scene.dlg.m_bPortOpen;
    // The restart command's 200 ms wait runs across the wrap of the counter.
    scene.host.SetTickNow(0u - 50u);

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    EXPECT_EQ(scene.Received(), Bytes({0xDC}) + kRepairHandshake + ReadFixture("one-record.upd"));
    EXPECT_LE(nRunMs, 2000);
    ExpectSuccessfulEnd(scene, bPortOpenBefore);
}

TEST(OrniiiRun, DeviceThatNeverAnswersThePingFailsAfterFiveSeconds) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    scene.sim.SetFaultPlan(SFaultPlan().Add(SFaultPlan::SilenceAt(ESimStep::Ping)));

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
    EXPECT_EQ(scene.host.messageBoxes[0].strText, msg::kRestartIntoRepairModeFail.toString());
    EXPECT_EQ(scene.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_FALSE(scene.dlg.m_port.IsOpen());
    EXPECT_EQ(scene.host.TimerPeriod(POLL_TIMER_ID), 200u);
    // The wait of 5000 ms, then at most the last try (attach and 100 ms for the answer).
    EXPECT_GE(nRunMs, 5000);
    EXPECT_LE(nRunMs, 6500);
    // Every try on the new terminal is a ping on a port opened afresh; nothing else is sent.
    ExpectOnlyPings(scene.ReceivedOn(1).mid(1));
    const QByteArray abyRepairTerminal = scene.ReceivedOn(2);
    EXPECT_GE(abyRepairTerminal.size(), 2);
    ExpectOnlyPings(abyRepairTerminal);
    EXPECT_GE(scene.sim.Generation(), 2);
}

TEST(OrniiiRun, EraseWithinItsThreeSecondsSucceeds) {
    SSimOptions options = COrniiiScene::Options();
    options.nEraseMs = 2600;
    COrniiiScene scene(options);
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    const uint8_t bPortOpenBefore = scene.dlg.m_bPortOpen;

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    EXPECT_GE(nRunMs, 2600);
    ExpectRestartThenRepairRun(scene, kRepairHandshake + ReadFixture("one-record.upd"));
    ExpectSuccessfulEnd(scene, bPortOpenBefore);
}

TEST(OrniiiRun, EraseLongerThanThreeSecondsFails) {
    SSimOptions options = COrniiiScene::Options();
    options.nEraseMs = 4000;
    COrniiiScene scene(options);
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
    EXPECT_EQ(scene.host.messageBoxes[0].strText, msg::kEraseFlashTimeout.toString());
    EXPECT_EQ(scene.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_GE(nRunMs, 3000);
    EXPECT_LE(nRunMs, 4000);
    ExpectRestartThenRepairRun(scene, kRepairHandshake);
    EXPECT_FALSE(scene.dlg.m_port.IsOpen());
    EXPECT_EQ(scene.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

TEST(OrniiiRun, NakForTheThirdRecordEndsAtOnceAndKeepsTheProgress) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    scene.sim.SetFaultPlan(SFaultPlan().Add(SFaultPlan::NakFrame(2, 1, 0x00)));
    const QByteArray abyFile = ReadFixture("two-hundred-records.upd");

    const int64_t nRunMs = scene.RunUpdate(scene.CopyFixture("two-hundred-records.upd"));

    ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
    EXPECT_EQ(scene.host.messageBoxes[0].strText, QStringLiteral("Data frame error\uFF01~"));
    EXPECT_EQ(scene.host.messageBoxes[0].strText.size(), 18);
    EXPECT_EQ(scene.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    // No second try of the record, and no wait for one.
    ExpectRestartThenRepairRun(scene, kRepairHandshake + abyFile.left(3 * 24));
    ASSERT_EQ(scene.sim.Frames().size(), 3u);
    EXPECT_EQ(scene.sim.Frames()[2].nReply, 0x00);
    EXPECT_LT(nRunMs, 2000);
    EXPECT_EQ(scene.host.GetDlgItemText(IDC_PROGRESS), Progress(scene, 1));
    EXPECT_EQ(scene.host.nPumps, 2);
    EXPECT_FALSE(scene.dlg.m_port.IsOpen());
    EXPECT_EQ(scene.dlg.m_nLinkState, 2);
    EXPECT_EQ(scene.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

// A file of 300 MiB (mostly a hole in a sparse file) passes the length check and goes out record
// by record from the file, never read whole first.
TEST(OrniiiRun, HugeFileIsTakenAndSentAsItIsRead) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    scene.sim.SetFaultPlan(SFaultPlan().Add(SFaultPlan::NakFrame(2, 1, 0x00)));
    const QByteArray abyFile = ReadFixture("two-hundred-records.upd");
    const QString strPath = scene.CopyFixture("two-hundred-records.upd");
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes));

    scene.RunUpdate(strPath);

    ASSERT_EQ(scene.host.messageBoxes.size(), 1u);
    EXPECT_EQ(scene.host.messageBoxes[0].strText, msg::kDataFrameError.toString());
    ExpectRestartThenRepairRun(scene, kRepairHandshake + abyFile.left(3 * 24));
    EXPECT_EQ(scene.host.nPumps, 2);
}

TEST(OrniiiRun, PollFindsTheUpdatedDeviceAt200ms) {
    COrniiiScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));
    ASSERT_EQ(scene.host.GetDlgItemText(IDC_FIRMWARE_VERSION), QStringLiteral("01.02.0A.05"));
    scene.RunUpdate(scene.CopyFixture("one-record.upd"));
    ASSERT_TRUE(scene.host.messageBoxes.empty());
    ASSERT_EQ(scene.host.TimerPeriod(POLL_TIMER_ID), 200u);

    // The first tick finds the port closed behind the flag, the second attaches, the third
    // hears the device and reads its new version.
    scene.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(scene.dlg.m_bPortOpen, 0);
    EXPECT_EQ(scene.dlg.m_nLinkState, 0);
    scene.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(scene.dlg.m_bPortOpen, 1);
    EXPECT_EQ(scene.dlg.m_nLinkState, 1);
    scene.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(scene.dlg.m_nLinkState, 2);
    EXPECT_EQ(scene.dlg.m_bRefreshVersion, 0);
    EXPECT_EQ(scene.host.GetDlgItemText(IDC_FIRMWARE_VERSION), QStringLiteral("01.02.0A.06"));
    EXPECT_EQ(scene.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

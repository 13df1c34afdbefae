// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include <string>
#include <vector>

#include <QFile>

#include "HugeFile.h"
#include "OrniiiRig.h"
#include "app/RunProgress.h"
#include "common/ControlIds.h"
#include "platform/Sha256.h"
#include "ui/MessageTexts.h"

// Whole ORNIII runs against a device that restarts into repair mode on a new terminal.
namespace {

const std::string kRepairHandshake = Bytes({0xD6, 0x39, 0x31});

std::string Progress(const CControllerRig& rig, uint64_t nPercent) {
    return FormatProgressText(rig.dlg.Texts().Transferring, nPercent);
}

// The restart command on the first terminal, and the run on the one the device came back on.
void ExpectRestartThenRepairRun(const CControllerRig& rig, const std::string& abyRepairBytes) {
    const std::string abyFirstTerminal = ReceivedOn(rig, 1);
    ASSERT_FALSE(abyFirstTerminal.empty());
    EXPECT_EQ(abyFirstTerminal.at(0), char(0xDC));
    ExpectOnlyPings(abyFirstTerminal.substr(1));
    EXPECT_EQ(ReceivedInRepairMode(rig), abyRepairBytes);
    EXPECT_EQ(rig.sim->Generation(), 2);
}

void ExpectSuccessfulEnd(const CControllerRig& rig, uint8_t bPortOpenBefore) {
    EXPECT_TRUE(rig.host.messageBoxes.empty());
    EXPECT_EQ(rig.host.GetDlgItemText(IDC_PROGRESS), std::string());
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_EQ(rig.dlg.LinkState(), 0);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag(), 1);
    EXPECT_EQ(rig.dlg.PortOpenFlag(), bPortOpenBefore);
    ASSERT_FALSE(rig.host.invalidated.empty());
    EXPECT_EQ(rig.host.invalidated.back(), rig.dlg.LampsRect());
    EXPECT_EQ(rig.host.timerLog,
              (std::vector<std::string>{std::string("kill 1"), std::string("set 1 200")}));
    EXPECT_TRUE(rig.host.History(IDC_STATUS).empty());
}

}  // namespace

TEST(OrniiiRun, OneRecordRestartsFindsTheNewPortAndSendsIt) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();
    const std::string abyRecord = ReadFixture("one-record.upd");

    rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    ExpectRestartThenRepairRun(rig, kRepairHandshake + abyRecord);
    EXPECT_EQ(rig.host.History(IDC_PROGRESS),
              (std::vector<std::string>{Progress(rig, 100), std::string()}));
    EXPECT_EQ(rig.host.nPumps, 1);
    ExpectSuccessfulEnd(rig, bPortOpenBefore);
}

TEST(OrniiiRun, TwoHundredRecordsShowEveryWholePercentOnce) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();
    // What the progress field shows at each pump, that is after each acknowledged record and
    // before the next is written: the percentage of the records before it.
    std::vector<std::string> shownAtPump;
    for (int nPump = 1; nPump <= 200; ++nPump) {
        rig.host.pumpActions[nPump] = [&rig, &shownAtPump] {
            shownAtPump.push_back(rig.host.GetDlgItemText(IDC_PROGRESS));
        };
    }

    rig.RunUpdate(CopyFixture(rig, "two-hundred-records.upd"));

    ASSERT_EQ(shownAtPump.size(), 200);
    EXPECT_EQ(shownAtPump[0], std::string());
    EXPECT_EQ(shownAtPump[1], std::string());
    for (int nRecord = 3; nRecord <= 200; ++nRecord) {
        EXPECT_EQ(shownAtPump[nRecord - 1], Progress(rig, (nRecord - 1) / 2)) << nRecord;
    }
    std::vector<std::string> expectedTexts;
    for (int nPercent = 1; nPercent <= 100; ++nPercent) {
        expectedTexts.push_back(Progress(rig, nPercent));
    }
    expectedTexts.push_back(std::string());
    EXPECT_EQ(rig.host.History(IDC_PROGRESS), expectedTexts);
    EXPECT_EQ(rig.host.nUpdateWindows, 101);
    ExpectRestartThenRepairRun(rig, kRepairHandshake + ReadFixture("two-hundred-records.upd"));
    ExpectSuccessfulEnd(rig, bPortOpenBefore);
}

// A record's percentage is written while the next record is on the line, so the device's answer
// does not wait for the window; the last one's once its answer came. The device's bytes show it:
// by the time a percentage is written, the next record has reached the device (waited for, since
// the device reads the line on a thread of its own; a percentage written before that record
// would wait in vain, as nothing is written meanwhile).
TEST(OrniiiRun, EachPercentageFollowsTheNextRecordsWrite) {
    constexpr int kRecords = 4;
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    std::string abyFile;
    for (int nRecord = 0; nRecord < kRecords; ++nRecord) {
        abyFile += std::string(24, char(0x10 + nRecord));
    }
    std::vector<int> recordsOnTheLine;
    rig.host.textActions[IDC_PROGRESS] = [&](const std::string& strText) {
        if (strText.empty()) {
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        const size_t nShown = recordsOnTheLine.size() + 1;
        const size_t nNeeded =
            kRepairHandshake.size() + 24 * std::min<size_t>(nShown + 1, kRecords);
        while (ReceivedInRepairMode(rig).size() < nNeeded &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        recordsOnTheLine.push_back(
            static_cast<int>((ReceivedInRepairMode(rig).size() - kRepairHandshake.size()) / 24));
    };

    rig.RunUpdate(rig.WriteFile(abyFile));

    EXPECT_EQ(recordsOnTheLine, (std::vector<int>{2, 3, 4, 4}));
    EXPECT_EQ(rig.host.History(IDC_PROGRESS),
              (std::vector<std::string>{Progress(rig, 25), Progress(rig, 50), Progress(rig, 75),
                                        Progress(rig, 100), std::string()}));
    EXPECT_EQ(rig.host.nPumps, kRecords);
    ExpectRestartThenRepairRun(rig, kRepairHandshake + abyFile);
    EXPECT_TRUE(rig.host.messageBoxes.empty());
    EXPECT_EQ(rig.dlg.LastRunEnd(), ERunEnd::Updated);
}

TEST(OrniiiRun, DeviceAlreadyInRepairModeIsFoundOnItsPort) {
    SSimOptions options = OrniiiOptions();
    options.bStartInRepairMode = true;
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));
    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    // One restart command with its 200 ms wait (its window of 100 ms is over by then); the
    // device stays on its terminal.
    EXPECT_EQ(rig.ReceivedBytes(),
              Bytes({0xDC}) + kRepairHandshake + ReadFixture("one-record.upd"));
    EXPECT_EQ(rig.sim->Generation(), 1);
    EXPECT_GE(nRunMs, 200);
    ExpectSuccessfulEnd(rig, bPortOpenBefore);
}

TEST(OrniiiRun, TickCounterWrappingDuringTheRestartDoesNoHarm) {
    SSimOptions options = OrniiiOptions();
    options.bStartInRepairMode = true;
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));
    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();
    // The restart command's 200 ms wait runs across the wrap of the counter.
    rig.host.SetTickNow(0u - 50u);

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    EXPECT_EQ(rig.ReceivedBytes(),
              Bytes({0xDC}) + kRepairHandshake + ReadFixture("one-record.upd"));
    EXPECT_LE(nRunMs, 2000);
    ExpectSuccessfulEnd(rig, bPortOpenBefore);
}

TEST(OrniiiRun, DeviceThatNeverAnswersThePingFailsAfterFiveSeconds) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    rig.sim->SetFaultPlan(SFaultPlan().Add(SFaultPlan::SilenceAt(ESimStep::Ping)));

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.host.messageBoxes[0].strText, std::string(msg::kRestartIntoRepairModeFail));
    EXPECT_EQ(rig.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), 200u);
    // The wait of 5000 ms, then at most the last try (attach and 100 ms for the answer).
    EXPECT_GE(nRunMs, 5000);
    EXPECT_LE(nRunMs, 6500);
    // Every try on the new terminal is a ping on a port opened afresh; nothing else is sent.
    ExpectOnlyPings(ReceivedOn(rig, 1).substr(1));
    const std::string abyRepairTerminal = ReceivedOn(rig, 2);
    EXPECT_GE(abyRepairTerminal.size(), 2);
    ExpectOnlyPings(abyRepairTerminal);
    EXPECT_GE(rig.sim->Generation(), 2);
}

TEST(OrniiiRun, EraseWithinItsThreeSecondsSucceeds) {
    SSimOptions options = OrniiiOptions();
    options.nEraseMs = 2600;
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));
    const uint8_t bPortOpenBefore = rig.dlg.PortOpenFlag();

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    EXPECT_GE(nRunMs, 2600);
    ExpectRestartThenRepairRun(rig, kRepairHandshake + ReadFixture("one-record.upd"));
    ExpectSuccessfulEnd(rig, bPortOpenBefore);
}

TEST(OrniiiRun, EraseLongerThanThreeSecondsFails) {
    SSimOptions options = OrniiiOptions();
    options.nEraseMs = 4000;
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.host.messageBoxes[0].strText, std::string(msg::kEraseFlashTimeout));
    EXPECT_EQ(rig.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_GE(nRunMs, 3000);
    EXPECT_LE(nRunMs, 4000);
    ExpectRestartThenRepairRun(rig, kRepairHandshake);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

TEST(OrniiiRun, NakForTheThirdRecordEndsAtOnceAndKeepsTheProgress) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    rig.sim->SetFaultPlan(SFaultPlan().Add(SFaultPlan::NakFrame(2, 1, 0x00)));
    const std::string abyFile = ReadFixture("two-hundred-records.upd");

    const int64_t nRunMs = rig.RunUpdate(CopyFixture(rig, "two-hundred-records.upd"));

    ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.host.messageBoxes[0].strText, std::string("Data frame error\uFF01~"));
    // Eighteen characters; the full-width mark takes three bytes of UTF-8.
    EXPECT_EQ(rig.host.messageBoxes[0].strText.size(), 20u);
    EXPECT_EQ(rig.host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    // No second try of the record, and no wait for one.
    ExpectRestartThenRepairRun(rig, kRepairHandshake + abyFile.substr(0, 3 * 24));
    ASSERT_EQ(rig.sim->Frames().size(), 3u);
    EXPECT_EQ(rig.sim->Frames()[2].nReply, 0x00);
    EXPECT_LT(nRunMs, 2000);
    EXPECT_EQ(rig.host.GetDlgItemText(IDC_PROGRESS), Progress(rig, 1));
    EXPECT_EQ(rig.host.nPumps, 2);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

// A file of 300 MiB (mostly a hole in a sparse file) passes the length check and goes out record
// by record from the file, never held whole.
TEST(OrniiiRun, HugeFileIsTakenAndSentAsItIsRead) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    rig.sim->SetFaultPlan(SFaultPlan().Add(SFaultPlan::NakFrame(2, 1, 0x00)));
    const std::string abyFile = ReadFixture("two-hundred-records.upd");
    const std::string strPath = CopyFixture(rig, "two-hundred-records.upd");
    ASSERT_TRUE(GrowWithHole(strPath, kHugeFileBytes));

    rig.RunUpdate(strPath);

    ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.host.messageBoxes[0].strText, std::string(msg::kDataFrameError));
    ExpectRestartThenRepairRun(rig, kRepairHandshake + abyFile.substr(0, 3 * 24));
    EXPECT_EQ(rig.host.nPumps, 2);
}

// The second record is rewritten in place, same length, after the first was acknowledged: the
// device gets it as it now stands, and the run fails as for a file cut or grown, since what it
// sent is not the file it counted. The controller keeps the SHA-256 of the file it counted.
TEST(OrniiiRun, FileChangedInPlaceDuringTheRunFailsAtItsEnd) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    const std::string abyFile = ReadFixture("two-records.upd");
    const std::string strPath = CopyFixture(rig, "two-records.upd");
    const std::string abyChanged = abyFile.substr(0, 24) + std::string(24, '\x77');
    ASSERT_NE(abyChanged, abyFile);
    rig.host.pumpActions[1] = [&] {
        std::fstream file(strPath, std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(file.seekp(24));
        ASSERT_TRUE(file.write(abyChanged.data() + 24, 24));
    };

    rig.RunUpdate(strPath);

    ASSERT_EQ(rig.host.messageBoxes.size(), 1u);
    EXPECT_EQ(rig.host.messageBoxes[0].strText, std::string(msg::kTransferBytesNumberError));
    ExpectRestartThenRepairRun(rig, kRepairHandshake + abyChanged);
    EXPECT_EQ(rig.dlg.LastRunEnd(), ERunEnd::TransferBytesNumberError);
    CSha256 counted;
    counted.Add(abyFile.data(), abyFile.size());
    EXPECT_EQ(rig.dlg.LastRunFileSha256(), counted.Result());
}

TEST(OrniiiRun, PollFindsTheUpdatedDeviceAt200ms) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2));
    ASSERT_EQ(rig.host.GetDlgItemText(IDC_FIRMWARE_VERSION), std::string("01.02.0A.05"));
    rig.RunUpdate(CopyFixture(rig, "one-record.upd"));
    ASSERT_TRUE(rig.host.messageBoxes.empty());
    ASSERT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), 200u);

    // The first tick finds the port closed behind the flag, the second attaches, the third
    // hears the device and reads its new version.
    rig.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 0);
    EXPECT_EQ(rig.dlg.LinkState(), 0);
    rig.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 1);
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(rig.host.GetDlgItemText(IDC_FIRMWARE_VERSION), std::string("01.02.0A.06"));
    EXPECT_EQ(rig.host.TimerPeriod(POLL_TIMER_ID), 200u);
}

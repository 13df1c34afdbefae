// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"

#include "ui/MessageTexts.h"

namespace {

constexpr int64_t kRunMarginMs = 1500;
constexpr int64_t kEscFinalWaitMs = 1000;

// Four lines whose frames are 50 bytes each: the colon byte and 49 decoded bytes.
std::string KycOfFourFramesOf50(std::vector<std::vector<uint8_t>>& frames) {
    std::string content;
    for (int nLine = 0; nLine < 4; ++nLine) {
        std::vector<uint8_t> frame{0x3A};
        std::string line = ":";
        for (int i = 0; i < 49; ++i) {
            const uint8_t nByte = static_cast<uint8_t>(nLine * 49 + i);
            frame.push_back(nByte);
            char acHex[3];
            std::snprintf(acHex, sizeof acHex, "%02X", unsigned{nByte});
            line += acHex;
        }
        frames.push_back(frame);
        content += line + "\r\n";
    }
    return content;
}

std::vector<std::vector<uint8_t>> FrameBytes(const std::vector<SFrameRecord>& records) {
    std::vector<std::vector<uint8_t>> frames;
    for (const SFrameRecord& record : records) {
        frames.push_back(record.abyBytes);
    }
    return frames;
}

std::vector<std::string> ProgressTexts(std::initializer_list<int> percents) {
    std::vector<std::string> texts{std::string(" ")};
    for (const int nPercent : percents) {
        texts.push_back("Transferring.. " + std::to_string(nPercent) + "%");
    }
    texts.push_back(std::string());
    return texts;
}

using EscZokRun = RunFixture;

TEST_F(EscZokRun, EscRunLeavesTheDeviceUpdatedAndReadsItsVersionOnceMore) {
    LinkUp(ESimFamily::Esc);
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::vector<uint8_t>> frames;
    const std::string strPath = WriteFile(KycOfFourFramesOf50(frames));
    // A repaint in the middle of the run leaves the run's status text alone.
    host.pumpActions[2] = [this] { dlg.OnPaint(); };

    RunUpdate(strPath);

    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.fileFilters, std::vector<std::string>({std::string(msg::kKycFilter)}));
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 1);
    EXPECT_TRUE(dlg.Port().IsOpen());
    EXPECT_EQ(host.timerLog,
              std::vector<std::string>({std::string("kill 1"), std::string("set 1 500")}));
    ASSERT_FALSE(host.invalidated.empty());
    EXPECT_EQ(host.invalidated.back(), dlg.LampsRect());
    EXPECT_EQ(host.History(IDC_PROGRESS), ProgressTexts({25, 50, 75, 100}));
    EXPECT_EQ(host.History(IDC_STATUS), std::vector<std::string>({"Transferring.."}));
    EXPECT_EQ(host.nPumps, 4);
    // Every percentage and the emptied field are shown at once.
    EXPECT_EQ(host.nUpdateWindows, 5);
    EXPECT_EQ(FrameBytes(sim->Frames()), frames);
    EXPECT_EQ(Received(2).front(), 0x39);
    EXPECT_GE(nRunMs, kEscFinalWaitMs);
    EXPECT_LE(nRunMs, kEscFinalWaitMs + kRunMarginMs);

    dlg.OnPaint();
    EXPECT_EQ(host.GetDlgItemText(IDC_STATUS), std::string("ESC updated"));

    sim->ClearRecords();
    dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_TRUE(std::equal(kDefaultSimUpdatedVersion.begin(), kDefaultSimUpdatedVersion.end(),
                           dlg.Version()));
    dlg.OnTimer(POLL_TIMER_ID);
    EXPECT_EQ(Received(3), std::vector<uint8_t>({0xD6, 0xD7, 0xD6}));
    EXPECT_EQ(dlg.LinkState(), 3);
}

TEST_F(EscZokRun, ZokRunOfHundredRecordsShowsEveryPercentAndAllowsARunAgain) {
    LinkUp(ESimFamily::Zoke);
    ASSERT_FALSE(HasFatalFailure());
    std::string content;
    for (int nRecord = 0; nRecord < 100; ++nRecord) {
        content += Bytes({10}) + std::string(9, static_cast<char>(nRecord));
    }
    const std::string strPath = WriteFile(content);

    RunUpdate(strPath);

    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.fileFilters, std::vector<std::string>({std::string(msg::kUpdFilter)}));
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 1);
    EXPECT_TRUE(dlg.Port().IsOpen());
    const std::vector<std::string> progress = host.History(IDC_PROGRESS);
    ASSERT_EQ(progress.size(), 102u);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(progress[i], "Transferring.. " + std::to_string(i) + "%");
    }
    EXPECT_EQ(sim->Frames().size(), 100u);
    EXPECT_EQ(host.nPumps, 100);
    dlg.OnPaint();
    EXPECT_EQ(host.GetDlgItemText(IDC_STATUS), std::string("Zo-Ke updated"));

    // A tick, then Update again in link state 3: the run is allowed.
    dlg.OnTimer(POLL_TIMER_ID);
    RunUpdate(strPath);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(sim->Frames().size(), 100u);
    EXPECT_EQ(dlg.LinkState(), 3);
}

// The longest line a record may have, 255 characters, and its frame of 128 bytes.
std::vector<uint8_t> LongestKycFrame() {
    std::vector<uint8_t> frame(128, 0xFF);
    frame[0] = 0x3A;
    return frame;
}

// A record as long as one transfer may be.
std::string LongestZokRecord() {
    std::string record(255, '\x5A');
    record[0] = static_cast<char>(0xFF);
    return record;
}

struct SFileCase {
    const char* pszName;
    ESimFamily eFamily;
    std::string file;
    std::vector<std::vector<uint8_t>> frames;
};

void PrintTo(const SFileCase& c, std::ostream* os) {
    *os << c.pszName;
}

class FileCases : public RunFixture, public ::testing::WithParamInterface<SFileCase> {};

TEST_P(FileCases, SendTheirFramesAndEndSuccessfully) {
    const SFileCase& c = GetParam();
    LinkUp(c.eFamily);
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(WriteFile(c.file));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(FrameBytes(sim->Frames()), c.frames);
    ASSERT_GE(host.History(IDC_PROGRESS).size(), 2u);
    EXPECT_EQ(host.History(IDC_PROGRESS)[1],
              "Transferring.. " + std::to_string(c.frames.size() == 1 ? 100 : 33) + "%");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FileCases,
    ::testing::Values(
        SFileCase{"EscLoneColon", ESimFamily::Esc, ":", {{0x3A}}},
        SFileCase{"Esc1A2B", ESimFamily::Esc, ":1A2B\r\n", {{0x3A, 0x1A, 0x2B}}},
        SFileCase{
            "EscLongestLine", ESimFamily::Esc, ":" + std::string(254, 'F'), {LongestKycFrame()}},
        SFileCase{"ZokLongestRecord",
                  ESimFamily::Zoke,
                  LongestZokRecord(),
                  {ToVector(LongestZokRecord())}},
        SFileCase{"Zok03AABB", ESimFamily::Zoke, Bytes({0x03, 0xAA, 0xBB}), {{0x03, 0xAA, 0xBB}}},
        SFileCase{
            "Zok01Then027F", ESimFamily::Zoke, Bytes({0x01, 0x02, 0x7F}), {{0x01}, {0x02, 0x7F}}}),
    [](const ::testing::TestParamInfo<SFileCase>& info) {
        return std::string(info.param.pszName);
    });

TEST_F(EscZokRun, NakedFrameIsWrittenAgainAndCountedOnce) {
    LinkUp(ESimFamily::Esc, SFaultPlan().Add(SFaultPlan::NakFrame(1, 1)));
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(WriteFile(":00\n:1122\n:33\n:44\n"));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    const std::vector<SFrameRecord> records = sim->Frames();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[1].abyBytes, records[2].abyBytes);
    EXPECT_EQ(records[1].nReply, 0x00);
    EXPECT_EQ(records[2].nReply, 0x01);
    // 2 + 3 + 2 + 2 bytes in all.
    EXPECT_EQ(host.History(IDC_PROGRESS), ProgressTexts({22, 55, 77, 100}));
}

TEST_F(EscZokRun, ZokRecordAcknowledgedAtItsFourthWriteCountsOnce) {
    LinkUp(ESimFamily::Zoke, SFaultPlan().Add(SFaultPlan::NakFrame(0, 3)));
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(WriteFile(Bytes({0x02, 0x10, 0x02, 0x20})));
    EXPECT_TRUE(host.messageBoxes.empty());
    const std::vector<SFrameRecord> records = sim->Frames();
    ASSERT_EQ(records.size(), 5u);
    for (int nTry = 0; nTry < 4; ++nTry) {
        EXPECT_EQ(records[nTry].abyBytes, std::vector<uint8_t>({0x02, 0x10}));
    }
    EXPECT_EQ(host.History(IDC_PROGRESS), ProgressTexts({50, 100}));
}

// The acknowledgement is waited for no shorter than its limit.
TEST_F(EscZokRun, LateAcknowledgementWithinItsLimitIsTaken) {
    constexpr int kLateMs = 1700;
    LinkUp(ESimFamily::Zoke, SFaultPlan().Add(SFaultPlan::DelayAt(ESimStep::Frame, kLateMs, 0)));
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(WriteFile(Bytes({0x02, 0x10})));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    ASSERT_EQ(sim->Frames().size(), 1u);
    EXPECT_GE(nRunMs, kLateMs);
    EXPECT_LE(nRunMs, kLateMs + kRunMarginMs);
}

TEST_F(EscZokRun, PortWithoutEchoReadsOnlyTheAnswers) {
    LinkUp(ESimFamily::Zoke);
    ASSERT_FALSE(HasFatalFailure());
    SFaultPlan plan;
    plan.bNoEcho = true;
    sim->SetFaultPlan(plan);
    Prepare({.bNoEcho = true});
    RunUpdate(WriteFile(Bytes({0x03, 0xAA, 0xBB, 0x01})));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(sim->Frames().size(), 2u);
}

TEST_F(EscZokRun, FamilyClickDuringARunEndsItAtTheNextFrame) {
    LinkUp(ESimFamily::Esc);
    ASSERT_FALSE(HasFatalFailure());
    host.pumpActions[1] = [this] { dlg.OnBnClickedZok(); };
    RunUpdate(WriteFile(":00\n:11\n:22\n"));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].strText, std::string(msg::kDataTransferError));
    EXPECT_EQ(host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_EQ(dlg.DeviceKind(), DEVICE_ZOKE);
    EXPECT_EQ(dlg.LinkState(), 0);
    EXPECT_FALSE(dlg.Port().IsOpen());
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), std::optional<unsigned>(kPollPeriodMs));
    EXPECT_EQ(sim->Frames().size(), 1u);
}

TEST_F(EscZokRun, FailedRunKeepsTheLastPercentageWhileThePollFindsTheDeviceAgain) {
    LinkUp(ESimFamily::Zoke, SFaultPlan().Add(SFaultPlan::UnplugAt(ESimStep::Frame, 2)));
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(WriteFile(Bytes({0x02, 0x01, 0x02, 0x02, 0x02, 0x03, 0x02, 0x04})));
    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].strText, std::string(msg::kDataTransferError));
    EXPECT_EQ(host.GetDlgItemText(IDC_PROGRESS), std::string("Transferring.. 50%"));
    EXPECT_EQ(host.GetDlgItemText(IDC_STATUS), std::string("Transferring.."));
    EXPECT_EQ(dlg.LinkState(), 2);

    sim->SetFaultPlan({});
    ASSERT_TRUE(sim->Plug());
    std::vector<uint8_t> states;
    for (int nTick = 0; nTick < 3; ++nTick) {
        dlg.OnTimer(POLL_TIMER_ID);
        states.push_back(dlg.LinkState());
    }
    EXPECT_EQ(states, std::vector<uint8_t>({0, 1, 2}));
    EXPECT_EQ(host.GetDlgItemText(IDC_PROGRESS), std::string("Transferring.. 50%"));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CRecordingHost.h"
#include "app/RunProgress.h"
#include "common/ControlIds.h"

namespace {

// Checks how acknowledged bytes become the progress text. The tests feed frame sizes to a
// CRunProgress that writes to a recording host, then read back the texts set on IDC_PROGRESS and,
// where it matters, the number of repaints. The percent is the running sum times 100 over the
// total, rounded down. A text is written only when that number changes, so many small frames cost
// one repaint per percent and not one per frame.
std::vector<std::string> ProgressAfterFrames(uint64_t nTotal, const std::vector<uint64_t>& frames,
                                             int& nRepaints) {
    CRecordingHost host;
    CRunProgress progress(host, std::string("Transferring.."), nTotal);
    for (const uint64_t nFrame : frames) {
        progress.AddAcknowledged(nFrame);
    }
    nRepaints = host.nUpdateWindows;
    return host.History(IDC_PROGRESS);
}

TEST(RunProgress, FourFramesOfFiftyInTwoHundredShowEveryQuarter) {
    int nRepaints = 0;
    const std::vector<std::string> texts = ProgressAfterFrames(200, {50, 50, 50, 50}, nRepaints);
    EXPECT_EQ(texts, std::vector<std::string>({"Transferring.. 25%", "Transferring.. 50%",
                                               "Transferring.. 75%", "Transferring.. 100%"}));
    EXPECT_EQ(nRepaints, 4);
}

TEST(RunProgress, SmallFramesWriteOnlyWhenTheWholePercentChanges) {
    CRecordingHost host;
    CRunProgress progress(host, std::string("T"), 1000);
    // Three frames of 3 make 9 of 1000, which is 0.9% and rounds down to 0, so nothing is written
    // yet.
    for (int i = 0; i < 3; ++i) {
        progress.AddAcknowledged(3);
    }
    EXPECT_TRUE(host.History(IDC_PROGRESS).empty());
    EXPECT_EQ(host.nUpdateWindows, 0);
    // 12 of 1000 is 1.2%, the first change of the whole percent.
    progress.AddAcknowledged(3);
    EXPECT_EQ(host.History(IDC_PROGRESS), std::vector<std::string>({"T 1%"}));
    EXPECT_EQ(host.nUpdateWindows, 1);

    // 329 more frames bring the count to 333 and the sum to 999, still 99%; the single byte after
    // the loop completes 1000.
    for (int i = 4; i < 333; ++i) {
        progress.AddAcknowledged(3);
    }
    progress.AddAcknowledged(1);
    const std::vector<std::string> texts = host.History(IDC_PROGRESS);
    // A percent is 10 bytes here and a frame at most 3, so no value from 1 to 100 can be skipped.
    ASSERT_EQ(texts.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(texts[i], "T " + std::to_string(i + 1) + "%");
    }
    EXPECT_EQ(host.nUpdateWindows, 100);
    EXPECT_EQ(progress.Sent(), progress.Total());
}

// The Transferring text comes from an editable file: whatever it holds is shown as it stands.
struct SLiteralCase {
    const char* pszName;
    std::string strTransferring;
    std::string strShown;
};

// GoogleTest finds this by argument lookup and prints the name for a failed case instead of the
// raw bytes of the struct.
void PrintTo(const SLiteralCase& c, std::ostream* os) {
    *os << c.pszName;
}

class RunProgressText : public ::testing::TestWithParam<SLiteralCase> {};

TEST_P(RunProgressText, TakesTheTransferringTextLiterally) {
    const SLiteralCase& c = GetParam();
    CRecordingHost host;
    CRunProgress progress(host, c.strTransferring, 100);
    // 42 of 100 gives a number that occurs in none of the texts, so a placeholder filled in by
    // mistake would show.
    progress.AddAcknowledged(42);
    EXPECT_EQ(host.History(IDC_PROGRESS), std::vector<std::string>({c.strShown}));
}

const SLiteralCase kLiteralCases[] = {
    {"PlaceholderOne", std::string("転送中 %1"), std::string("転送中 %1 42%")},
    {"PlaceholderTwo", std::string("%2 sent"), std::string("%2 sent 42%")},
    {"BothPlaceholders", std::string("%2%1"), std::string("%2%1 42%")},
    {"LocalisedPlaceholder", std::string("%L1"), std::string("%L1 42%")},
    {"PercentSigns", std::string("100%% 50%"), std::string("100%% 50% 42%")},
    {"Empty", std::string(), std::string(" 42%")},
};

INSTANTIATE_TEST_SUITE_P(Texts, RunProgressText, ::testing::ValuesIn(kLiteralCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(RunProgress, TellsAFrameThatWouldPassTheTotal) {
    CRecordingHost host;
    CRunProgress progress(host, std::string("T"), 5);
    // Reaching the total exactly is allowed; only a sum above it counts as passing.
    EXPECT_FALSE(progress.WouldPassTotal(5));
    EXPECT_TRUE(progress.WouldPassTotal(6));
    progress.AddAcknowledged(3);
    EXPECT_FALSE(progress.WouldPassTotal(2));
    EXPECT_TRUE(progress.WouldPassTotal(3));
    progress.AddAcknowledged(2);
    EXPECT_TRUE(progress.WouldPassTotal(1));
}

// The percent is not capped at 100: 5 of 3 is 166.6 and shows as 166%.
TEST(RunProgress, KeepsCountingPastTheTotal) {
    int nRepaints = 0;
    const std::vector<std::string> texts = ProgressAfterFrames(3, {3, 2}, nRepaints);
    EXPECT_EQ(texts, std::vector<std::string>({"Transferring.. 100%", "Transferring.. 166%"}));
}

}  // namespace

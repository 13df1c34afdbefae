// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "CRecordingHost.h"
#include "common/ControlIds.h"
#include "update/RunProgress.h"

namespace {

QStringList ProgressAfterFrames(uint64_t nTotal, const std::vector<uint64_t>& frames,
                                int& nRepaints) {
    CRecordingHost host;
    CRunProgress progress(host, QStringLiteral("Transferring.."), nTotal);
    for (const uint64_t nFrame : frames) {
        progress.AddAcknowledged(nFrame);
    }
    nRepaints = host.nUpdateWindows;
    return host.textHistory.value(IDC_PROGRESS);
}

TEST(RunProgress, FourFramesOfFiftyInTwoHundredShowEveryQuarter) {
    int nRepaints = 0;
    const QStringList texts = ProgressAfterFrames(200, {50, 50, 50, 50}, nRepaints);
    EXPECT_EQ(texts, QStringList({"Transferring.. 25%", "Transferring.. 50%", "Transferring.. 75%",
                                  "Transferring.. 100%"}));
    EXPECT_EQ(nRepaints, 4);
}

TEST(RunProgress, SmallFramesWriteOnlyWhenTheWholePercentChanges) {
    CRecordingHost host;
    CRunProgress progress(host, QStringLiteral("T"), 1000);
    for (int i = 0; i < 3; ++i) {
        progress.AddAcknowledged(3);
    }
    EXPECT_TRUE(host.textHistory.value(IDC_PROGRESS).isEmpty());
    EXPECT_EQ(host.nUpdateWindows, 0);
    progress.AddAcknowledged(3);
    EXPECT_EQ(host.textHistory.value(IDC_PROGRESS), QStringList({"T 1%"}));
    EXPECT_EQ(host.nUpdateWindows, 1);

    for (int i = 4; i < 333; ++i) {
        progress.AddAcknowledged(3);
    }
    progress.AddAcknowledged(1);
    const QStringList texts = host.textHistory.value(IDC_PROGRESS);
    ASSERT_EQ(texts.size(), 100);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(texts[i], QStringLiteral("T %1%").arg(i + 1));
    }
    EXPECT_EQ(host.nUpdateWindows, 100);
    EXPECT_EQ(progress.Sent(), progress.Total());
}

// The Transferring text comes from an editable file: whatever it holds is shown as it stands.
struct SLiteralCase {
    const char* pszName;
    QString strTransferring;
    QString strShown;
};

void PrintTo(const SLiteralCase& c, std::ostream* os) {
    *os << c.pszName;
}

class RunProgressText : public ::testing::TestWithParam<SLiteralCase> {};

TEST_P(RunProgressText, TakesTheTransferringTextLiterally) {
    const SLiteralCase& c = GetParam();
    CRecordingHost host;
    CRunProgress progress(host, c.strTransferring, 100);
    progress.AddAcknowledged(42);
    EXPECT_EQ(host.textHistory.value(IDC_PROGRESS), QStringList({c.strShown}));
}

const SLiteralCase kLiteralCases[] = {
    {"PlaceholderOne", QStringLiteral("転送中 %1"), QStringLiteral("転送中 %1 42%")},
    {"PlaceholderTwo", QStringLiteral("%2 sent"), QStringLiteral("%2 sent 42%")},
    {"BothPlaceholders", QStringLiteral("%2%1"), QStringLiteral("%2%1 42%")},
    {"LocalisedPlaceholder", QStringLiteral("%L1"), QStringLiteral("%L1 42%")},
    {"PercentSigns", QStringLiteral("100%% 50%"), QStringLiteral("100%% 50% 42%")},
    {"Empty", QString(), QStringLiteral(" 42%")},
};

INSTANTIATE_TEST_SUITE_P(Texts, RunProgressText, ::testing::ValuesIn(kLiteralCases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST(RunProgress, TellsAFrameThatWouldPassTheTotal) {
    CRecordingHost host;
    CRunProgress progress(host, QStringLiteral("T"), 5);
    EXPECT_FALSE(progress.WouldPassTotal(5));
    EXPECT_TRUE(progress.WouldPassTotal(6));
    progress.AddAcknowledged(3);
    EXPECT_FALSE(progress.WouldPassTotal(2));
    EXPECT_TRUE(progress.WouldPassTotal(3));
    progress.AddAcknowledged(2);
    EXPECT_TRUE(progress.WouldPassTotal(1));
}

TEST(RunProgress, KeepsCountingPastTheTotal) {
    int nRepaints = 0;
    const QStringList texts = ProgressAfterFrames(3, {3, 2}, nRepaints);
    EXPECT_EQ(texts, QStringList({"Transferring.. 100%", "Transferring.. 166%"}));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"

#include "update/RunEnd.h"

// How a run ends, by the family's row: the final wait, the state and the port after an update,
// and the poll's period after any end once the port was taken over.
namespace {

struct SFamilyEnd {
    const char* pszName;
    ESimFamily eFamily;
    std::string content;
    uint8_t nLinkAfterUpdate;
    bool bPortOpenAfterUpdate;
    unsigned nPollPeriodAfterRunMs;
    int64_t nMinUpdateMs;
};

const SFamilyEnd kFamilyEnds[] = {
    {"Esc", ESimFamily::Esc, ":00\n", 3, true, 500, 1000},
    {"Zoke", ESimFamily::Zoke, "\x01", 3, true, 500, 0},
    {"Orniii", ESimFamily::Orniii, std::string(24, '\x5A'), 0, false, 200, 0},
};

void PrintTo(const SFamilyEnd& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class FamilyRunEnd : public RunFixture, public ::testing::WithParamInterface<SFamilyEnd> {};

TEST_P(FamilyRunEnd, UpdateLeavesTheFamilysStateAndPort) {
    const SFamilyEnd& c = GetParam();
    LinkUp(c.eFamily);
    ASSERT_FALSE(HasFatalFailure());

    RunUpdate(WriteFile(c.content));

    EXPECT_EQ(dlg.LastRunEnd(), ERunEnd::Updated);
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), c.nLinkAfterUpdate);
    EXPECT_EQ(dlg.Port().IsOpen(), c.bPortOpenAfterUpdate);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 1);
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), c.nPollPeriodAfterRunMs);
    EXPECT_GE(nRunMs, c.nMinUpdateMs);
}

// A wrong answer to the first command byte ends the run in a plain box, which closes the port.
TEST_P(FamilyRunEnd, PlainBoxClosesThePortAndPollsAtTheFamilysPeriod) {
    const SFamilyEnd& c = GetParam();
    LinkUp(c.eFamily, SFaultPlan().Add(SFaultPlan::OtherByteAt(ESimStep::Start, 0x00)));
    ASSERT_FALSE(HasFatalFailure());

    RunUpdate(WriteFile(c.content));

    ASSERT_EQ(host.messageBoxes.size(), 1u);
    EXPECT_EQ(host.messageBoxes[0].kind, EMessageBoxKind::OkOnly);
    EXPECT_FALSE(dlg.Port().IsOpen());
    EXPECT_EQ(dlg.LinkState(), 2);
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), c.nPollPeriodAfterRunMs);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyRunEnd, ::testing::ValuesIn(kFamilyEnds),
                         [](const ::testing::TestParamInfo<SFamilyEnd>& info) {
                             return std::string(info.param.pszName);
                         });

}  // namespace

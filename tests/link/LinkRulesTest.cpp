// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/LinkRules.h"

namespace {

struct SRuleCase {
    uint8_t nLinkState;
    EPingOutcome outcome;
    bool bRefreshVersion;
    ELinkStep step;
};

// Without it the test's name would be printed from the case's raw bytes, padding included.
void PrintTo(const SRuleCase& c, std::ostream* os) {
    *os << "state " << int{c.nLinkState} << ", outcome " << static_cast<int>(c.outcome)
        << ", refresh " << c.bRefreshVersion << ", step " << static_cast<int>(c.step);
}

using enum EPingOutcome;
using enum ELinkStep;

class EscZokRule : public testing::TestWithParam<SRuleCase> {};

TEST_P(EscZokRule, PicksTheStep) {
    const SRuleCase& c = GetParam();
    EXPECT_EQ(EscZokStepAfterPing(c.nLinkState, c.outcome, c.bRefreshVersion), c.step);
}

INSTANTIATE_TEST_SUITE_P(Table, EscZokRule,
                         testing::Values(SRuleCase{1, ExchangeFailed, false, LoseLink},
                                         SRuleCase{1, NoRightAnswer, false, Keep},
                                         SRuleCase{1, NoRightAnswer, true, Keep},
                                         SRuleCase{1, RightAnswer, false, QueryVersion},
                                         SRuleCase{1, RightAnswer, true, QueryVersion},
                                         SRuleCase{2, ExchangeFailed, false, LoseLink},
                                         SRuleCase{2, NoRightAnswer, false, FallToSilent},
                                         // State 2 never looks at the refresh flag.
                                         SRuleCase{2, RightAnswer, false, Keep},
                                         SRuleCase{2, RightAnswer, true, Keep},
                                         SRuleCase{3, ExchangeFailed, true, LoseLink},
                                         SRuleCase{3, NoRightAnswer, true, FallToSilent},
                                         SRuleCase{3, NoRightAnswer, false, FallToSilent},
                                         SRuleCase{3, RightAnswer, false, Keep},
                                         SRuleCase{3, RightAnswer, true, QueryVersion}));

class OrniiiRule : public testing::TestWithParam<SRuleCase> {};

TEST_P(OrniiiRule, PicksTheStep) {
    const SRuleCase& c = GetParam();
    EXPECT_EQ(OrniiiStepAfterPing(c.nLinkState, c.outcome, c.bRefreshVersion), c.step);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OrniiiRule,
    testing::Values(SRuleCase{0, ExchangeFailed, true, LoseLink},
                    SRuleCase{2, ExchangeFailed, false, LoseLink},
                    SRuleCase{1, NoRightAnswer, false, FallToSilent},
                    SRuleCase{2, NoRightAnswer, false, FallToSilent},
                    SRuleCase{1, RightAnswer, false, QueryVersion},
                    SRuleCase{2, RightAnswer, false, Keep},
                    SRuleCase{2, RightAnswer, true, QueryVersion},
                    // A state 3 or an unattached state becomes 2 through a fresh version read.
                    SRuleCase{3, RightAnswer, false, QueryVersion},
                    SRuleCase{0, RightAnswer, false, QueryVersion}));

}  // namespace

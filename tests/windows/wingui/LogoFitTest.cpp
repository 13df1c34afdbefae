// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/LogoFit.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how a logo of 138 by 58 is fitted into an area: the tighter side sets the scale, the
// other follows in proportion, and its own size at the given DPI is the upper limit. In 107 by 58
// the width decides, and 58 * 107 / 138 = 44.97 gives a height of 45.
constexpr SSize kLogo{138, 58};

struct SFitCase {
    const char* pszName;
    SSize area;
    unsigned nDpi;
    SSize expected;
};

void PrintTo(const SFitCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class LogoFit : public testing::TestWithParam<SFitCase> {};

TEST_P(LogoFit, KeepsProportionsInsideTheArea) {
    EXPECT_EQ(FitLogo(kLogo, GetParam().area, GetParam().nDpi), GetParam().expected);
}

// An area with no width gives 0 by 0, whatever its height.
INSTANTIATE_TEST_SUITE_P(
    Wingui, LogoFit,
    testing::Values(SFitCase{"NarrowArea", SSize{107, 58}, 96, SSize{107, 45}},
                    SFitCase{"LowArea", SSize{200, 29}, 96, SSize{69, 29}},
                    SFitCase{"LargeAreaOwnSize", SSize{400, 300}, 96, SSize{138, 58}},
                    SFitCase{"LargeAreaAtDoubleDpi", SSize{400, 300}, 192, SSize{276, 116}},
                    SFitCase{"ExactFit", SSize{138, 58}, 96, SSize{138, 58}},
                    SFitCase{"NoArea", SSize{0, 40}, 96, SSize{0, 0}}),
    [](const testing::TestParamInfo<SFitCase>& info) { return info.param.pszName; });

}  // namespace

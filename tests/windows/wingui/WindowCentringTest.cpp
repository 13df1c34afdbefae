// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/WindowCentring.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks that a window is centred over an area, then moved to stay inside the work area with its
// size unchanged. Over an owner at 100 to 730, a width of 300 starts at 100 + (630 - 300) / 2 =
// 265.
constexpr SRect kWorkArea{0, 0, 1920, 1040};

struct SCentreCase {
    const char* pszName;
    SRect window;
    SRect area;
    SRect expected;
};

void PrintTo(const SCentreCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class WindowCentring : public testing::TestWithParam<SCentreCase> {};

TEST_P(WindowCentring, StandsInTheMiddleInsideTheWorkArea) {
    EXPECT_EQ(CentredWindowRect(GetParam().window, GetParam().area, kWorkArea),
              GetParam().expected);
}

// Near the left edge the centred position would be -250, -25 and becomes 0, 0; near the bottom
// right 1750, 990 becomes 1620, 920. A window larger than the work area keeps its top left corner
// in view.
INSTANTIATE_TEST_SUITE_P(
    Wingui, WindowCentring,
    testing::Values(SCentreCase{"OnTheWorkArea", SRect{0, 0, 630, 352}, kWorkArea,
                                SRect{645, 344, 1275, 696}},
                    SCentreCase{"OverTheOwner", SRect{0, 0, 300, 120}, SRect{100, 100, 730, 452},
                                SRect{265, 216, 565, 336}},
                    SCentreCase{"OwnerNearTheLeftEdge", SRect{0, 0, 300, 120},
                                SRect{-200, 10, 0, 60}, SRect{0, 0, 300, 120}},
                    SCentreCase{"OwnerNearTheBottomRight", SRect{0, 0, 300, 120},
                                SRect{1800, 1000, 2000, 1100}, SRect{1620, 920, 1920, 1040}},
                    SCentreCase{"LargerThanTheWorkArea", SRect{0, 0, 2000, 1200}, kWorkArea,
                                SRect{0, 0, 2000, 1200}}),
    [](const testing::TestParamInfo<SCentreCase>& info) { return info.param.pszName; });

}  // namespace

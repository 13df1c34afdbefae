// SPDX-License-Identifier: GPL-3.0-or-later
#include "wingui/DpiScaling.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Checks how pixel rectangles are scaled between DPI values, each named row going through one
// parameterised test. Every edge is scaled by itself and rounded to the nearest pixel, halves away
// from zero: 111 at 144 DPI is 166.5 and gives 167, while -3 is -4.5 and gives -5. A source DPI of
// 0 leaves the rectangle as it is.
struct SScaleCase {
    const char* pszName;
    SRect rect;
    unsigned nFromDpi;
    unsigned nToDpi;
    SRect expected;
};

// GoogleTest finds this through the argument's namespace and prints the row's name instead of the
// struct's bytes.
void PrintTo(const SScaleCase& c, std::ostream* pOut) {
    *pOut << c.pszName;
}

class DpiScaling : public testing::TestWithParam<SScaleCase> {};

TEST_P(DpiScaling, MovesEveryEdge) {
    const SScaleCase& c = GetParam();
    EXPECT_EQ(ScaleRectForDpi(c.rect, c.nFromDpi, c.nToDpi), c.expected);
}

// A lamp of 21 by 19 pixels at 38,111, as the template puts it at 96 DPI.
constexpr SRect kLamp{38, 111, 59, 130};

INSTANTIATE_TEST_SUITE_P(
    Wingui, DpiScaling,
    testing::Values(SScaleCase{"Same", kLamp, 96, 96, kLamp},
                    SScaleCase{"Double", kLamp, 96, 192, SRect{76, 222, 118, 260}},
                    SScaleCase{"HalfAgainRoundsHalvesUp", kLamp, 96, 144, SRect{57, 167, 89, 195}},
                    SScaleCase{"FiveQuarters", kLamp, 96, 120, SRect{48, 139, 74, 163}},
                    SScaleCase{"Down", SRect{57, 167, 89, 195}, 144, 96, kLamp},
                    SScaleCase{"NegativeMirrorsPositive", SRect{-3, -1, 3, 1}, 96, 144,
                               SRect{-5, -2, 5, 2}},
                    SScaleCase{"NoDpiYet", kLamp, 0, 144, kLamp}),
    [](const testing::TestParamInfo<SScaleCase>& info) { return info.param.pszName; });

// Rounding to the nearest pixel each way brings every edge back where it was.
TEST(WinguiDpiScaling, ThereAndBackKeepsTheRectangle) {
    // Scaling up errs by at most half a pixel, which shrinks on the way back: 39 at 120 DPI is
    // 48.75, so 49, and 49 returns as 39.2, so 39.
    for (const unsigned nDpi : {120u, 144u, 168u, 192u, 288u}) {
        for (int nEdge = -50; nEdge <= 500; ++nEdge) {
            EXPECT_EQ(ScaleForDpi(ScaleForDpi(nEdge, 96, nDpi), nDpi, 96), nEdge) << nDpi;
        }
    }
}

}  // namespace

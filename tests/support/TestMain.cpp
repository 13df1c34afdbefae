// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

// The suites of the core alone: no event loop, as the core runs without one.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

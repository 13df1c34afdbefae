// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "COrniiiScene.h"

namespace {

SSimOptions AwayForMs(int nMs) {
    SSimOptions options = COrniiiScene::Options();
    options.nReenumerateDelayMs = nMs;
    return options;
}

// The search for the restarted device sleeps between its attempts, never so long that a device
// whose port has appeared waits more than a few milliseconds to be found, and hands out no event.
TEST(RepairModeWait, PausesBrieflyBetweenAttemptsAndHandsOutNothing) {
    COrniiiScene scene(AwayForMs(300));
    ASSERT_NO_FATAL_FAILURE(scene.BuildLink(2));

    scene.RunUpdate(scene.CopyFixture("one-record.upd"));

    EXPECT_TRUE(scene.host.messageBoxes.empty());
    ASSERT_FALSE(scene.host.sleeps.empty());
    // Half of the 10 ms in which a device whose port appeared is to be found; the attempt
    // itself has the other half.
    EXPECT_LE(*std::max_element(scene.host.sleeps.begin(), scene.host.sleeps.end()), 5u);
    EXPECT_EQ(scene.host.nPumps, 1);
}

}  // namespace

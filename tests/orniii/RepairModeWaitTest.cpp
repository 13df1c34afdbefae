// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <numeric>

#include "OrniiiRig.h"
#include "update/OrniiiWire.h"

namespace {

SSimOptions AwayForMs(int nMs) {
    SSimOptions options = OrniiiOptions();
    options.nReenumerateDelayMs = nMs;
    return options;
}

// The search for the restarted device sleeps between its attempts, never so long that a device
// whose port has appeared waits more than a few milliseconds to be found, and hands out no event.
TEST(RepairModeWait, PausesBrieflyBetweenAttemptsAndHandsOutNothing) {
    CControllerRig rig;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, AwayForMs(300)));

    rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    EXPECT_TRUE(rig.host.messageBoxes.empty());
    ASSERT_FALSE(rig.host.sleeps.empty());
    // Half of the 10 ms in which a device whose port appeared is to be found; the attempt
    // itself has the other half.
    EXPECT_LE(*std::max_element(rig.host.sleeps.begin(), rig.host.sleeps.end()), 5u);
    EXPECT_EQ(rig.host.nPumps, 1);
}

// A restart command whose write fails at once (its port has gone) is tried again for its short
// window with a pause between the tries, not in a loop that holds the processor.
TEST(RepairModeWait, RestartTriesThatFailAtOncePauseBetweenThem) {
    CControllerRig rig;
    SSimOptions options = OrniiiOptions();
    options.bStartInRepairMode = true;
    ASSERT_NO_FATAL_FAILURE(BuildLink(rig, 2, options));
    rig.sim->Unplug();
    ASSERT_TRUE(rig.sim->Plug());

    rig.RunUpdate(CopyFixture(rig, "one-record.upd"));

    EXPECT_TRUE(rig.host.messageBoxes.empty());
    const uint32_t nSleptMs =
        std::accumulate(rig.host.sleeps.begin(), rig.host.sleeps.end(), uint32_t{0});
    EXPECT_GE(nSleptMs, orniii::kRestartRetryWindowMs / 2);
    ASSERT_FALSE(rig.host.sleeps.empty());
    EXPECT_LE(*std::max_element(rig.host.sleeps.begin(), rig.host.sleeps.end()), 5u);
}

}  // namespace

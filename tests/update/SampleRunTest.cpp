// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunFixture.h"
#include "SamplePath.h"

namespace {

using SampleRun = RunFixture;

// Runs the good sample files through a whole update against a simulated device of their family,
// expecting no message box.
TEST_F(SampleRun, EscSampleUpdatesTheSimulatedDevice) {
    LinkUp(ESimFamily::Esc);
    // A fatal failure inside LinkUp leaves only LinkUp, so the test must stop itself.
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(SamplePath("demo-esc.kyc"));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(sim->Frames().size(), 25u);
}

TEST_F(SampleRun, ZokSampleUpdatesTheSimulatedDevice) {
    LinkUp(ESimFamily::Zoke);
    ASSERT_FALSE(HasFatalFailure());
    RunUpdate(SamplePath("demo-zoke.upd"));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(dlg.LinkState(), 3);
    EXPECT_EQ(sim->Frames().size(), 40u);
}

}  // namespace

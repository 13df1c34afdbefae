// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CControllerRig.h"
#include "ControllerSetUp.h"
#include "DeviceBehaviour.h"
#include "common/ControlIds.h"
#include "serial/CSerialPort.h"
#include "ui/LampColours.h"

namespace {

// Brings an ESC or Zo-Ke device up to state 2 with its version shown.
void LinkUp(CControllerRig& rig, ESimFamily eFamily) {
    rig.Plug(eFamily);
    rig.Select(eFamily);
    rig.Tick();
    rig.Tick();
    rig.Paint();
    ASSERT_EQ(rig.dlg.LinkState(), 2);
    ASSERT_EQ(rig.VersionText(), kSimVersionText);
}

TEST(LinkWalk, PlugInReachesState2InTwoTicks) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Esc);
    rig.Select(ESimFamily::Esc);
    rig.Paint();

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampGreen);
    EXPECT_EQ(rig.DeviceLamp(), kLampRed);
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBCONNESCNO);
    EXPECT_TRUE(rig.VersionText().empty());

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampGreen);
    EXPECT_EQ(rig.DeviceLamp(), kLampGreen);
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBESCCONN);
    EXPECT_EQ(rig.dlg.Version()[3], 0x05);
    EXPECT_EQ(rig.dlg.Version()[6], kDefaultSimVersion[6]);
    EXPECT_EQ(rig.dlg.Version()[7], 0) << "the eighth byte is never filled";
    EXPECT_TRUE(rig.OnlyLampsInvalidated());
}

TEST(LinkWalk, ZokAnswerKeepsEscInState1AndLinksUnderZok) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Zoke);
    rig.Select(ESimFamily::Esc);
    for (int nTick = 0; nTick < 3; ++nTick) {
        rig.Tick();
        EXPECT_EQ(rig.dlg.LinkState(), 1);
    }
    EXPECT_EQ(rig.VersionRequests(), 0);

    rig.Select(ESimFamily::Zoke);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    rig.Paint();
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
}

TEST(LinkWalk, DeviceRemovedInState2FallsTo1AndEmptiesTheVersion) {
    CControllerRig rig;
    LinkUp(rig, ESimFamily::Esc);
    rig.host.ClearLog();
    SFaultPlan plan;
    plan.bSilent = true;
    rig.sim->SetFaultPlan(plan);

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    EXPECT_TRUE(rig.dlg.Port().IsOpen());
    ASSERT_EQ(rig.host.invalidated.size(), 1u);
    EXPECT_EQ(rig.host.invalidated[0], rig.dlg.LampsRect());
    EXPECT_EQ(rig.VersionText(), kSimVersionText) << "the paint empties it, not the poll";

    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampGreen);
    EXPECT_EQ(rig.DeviceLamp(), kLampRed);
    EXPECT_TRUE(rig.VersionText().empty());
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBCONNESCNO);
}

TEST(LinkWalk, AdapterUnpluggedInState2FallsTo0WithThePortClosed) {
    CControllerRig rig;
    LinkUp(rig, ESimFamily::Esc);
    rig.host.ClearLog();
    UnplugAndSettle(*rig.sim);

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 0);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampRed);
    EXPECT_EQ(rig.DeviceLamp(), kLampRed);
    EXPECT_TRUE(rig.VersionText().empty());
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBESCNOCONN);

    // Plugged in again, the adapter is attached afresh.
    ASSERT_TRUE(rig.sim->Plug());
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
}

TEST(LinkWalk, AfterAnUpdateTheVersionIsReadOnceAndTheSuccessTextStays) {
    CControllerRig rig;
    LinkUp(rig, ESimFamily::Esc);
    rig.sim->SetVersion(kDefaultSimUpdatedVersion);
    // What a completed run leaves behind.
    rig.Prepare({.nLinkState = 3, .bRefreshVersion = 1});
    rig.Paint();
    ASSERT_EQ(rig.StatusText(), rig.dlg.Texts().ESC_SUCCESSFUL);
    rig.sim->ClearRecords();

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 3);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(rig.VersionRequests(), 1);
    EXPECT_EQ(rig.VersionText(), std::string("01.02.0A.06"));

    for (int nTick = 0; nTick < 2; ++nTick) {
        rig.Tick();
        rig.Paint();
    }
    EXPECT_EQ(rig.VersionRequests(), 1);
    EXPECT_EQ(rig.dlg.LinkState(), 3);
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().ESC_SUCCESSFUL);
    EXPECT_EQ(rig.VersionText(), std::string("01.02.0A.06"));
    EXPECT_EQ(rig.DeviceLamp(), kLampGreen);

    SFaultPlan plan;
    plan.bSilent = true;
    rig.sim->SetFaultPlan(plan);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Paint();
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBCONNESCNO);
    EXPECT_TRUE(rig.VersionText().empty());
}

TEST(LinkWalk, FamilySwitchAndBackBuildsTheLinkAgain) {
    CControllerRig rig;
    LinkUp(rig, ESimFamily::Esc);
    rig.Select(ESimFamily::Zoke);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    rig.Paint();
    EXPECT_TRUE(rig.VersionText().empty());
    rig.Select(ESimFamily::Esc);
    rig.sim->ClearRecords();

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.VersionRequests(), 1);
    rig.Paint();
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
}

TEST(LinkWalk, OrniiiAnswerWithoutVersionShowsGreenLampsAndNoVersion) {
    CControllerRig rig;
    CDeviceSimulator& sim = rig.Plug(ESimFamily::Orniii);
    sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::SilenceAt(ESimStep::Version)));
    rig.Select(ESimFamily::Orniii);

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Paint();
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampGreen);
    EXPECT_EQ(rig.DeviceLamp(), kLampGreen);
    EXPECT_TRUE(rig.VersionText().empty());
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBESCCONN);

    // Once linked, the version is not asked for again.
    sim.ClearRecords();
    rig.Tick();
    EXPECT_EQ(rig.VersionRequests(), 0);
}

TEST(LinkWalk, OrniiiDeviceFallsSilentAndTheLampsShowItAtOnce) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Orniii);
    rig.Select(ESimFamily::Orniii);
    rig.Tick();
    rig.Tick();
    rig.Paint();
    ASSERT_EQ(rig.VersionText(), kSimVersionText);
    rig.host.ClearLog();
    SFaultPlan plan;
    plan.bSilent = true;
    rig.sim->SetFaultPlan(plan);

    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    EXPECT_EQ(rig.host.invalidated.size(), 1u);
    rig.Paint();
    EXPECT_EQ(rig.DeviceLamp(), kLampRed);
    EXPECT_TRUE(rig.VersionText().empty());
}

// The ORNIII flag outlives a switch away and back: one tick is lost before the port is attached.
TEST(LinkWalk, OrniiiLosesOneTickAfterAFamilySwitch) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Orniii);
    rig.Select(ESimFamily::Orniii);
    rig.Tick();
    rig.Tick();
    ASSERT_EQ(rig.dlg.LinkState(), 2);
    rig.Select(ESimFamily::Esc);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 0) << "no ESC adapter is present";
    rig.Select(ESimFamily::Orniii);
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 1);
    rig.sim->ClearRecords();

    rig.Tick();
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 0);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_TRUE(rig.sim->Received().empty());
    rig.Tick();
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 1);
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.VersionRequests(), 1);
}

// An ORNIII run ends with the port closed, state 0 and the refresh flag set.
TEST(LinkWalk, OrniiiAfterARunReattachesAndReadsTheVersion) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Orniii);
    rig.Select(ESimFamily::Orniii);
    rig.Tick();
    rig.Tick();
    ControllerPort(rig.dlg).Close();
    rig.Prepare({.nLinkState = 0, .bRefreshVersion = 1});
    rig.sim->SetVersion(kDefaultSimUpdatedVersion);

    rig.Tick();
    EXPECT_EQ(rig.dlg.PortOpenFlag(), 0);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(rig.VersionText(), std::string("01.02.0A.06"));
}

TEST(LinkWalk, NoFamilySelectedPollsNothing) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Esc);
    rig.Tick();
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 0);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_TRUE(rig.sim->Received().empty());
    EXPECT_TRUE(rig.host.invalidated.empty());
}

TEST(LinkWalk, ClickingTheSelectedFamilyAgainDropsTheLinkAndBuildsItAgain) {
    CControllerRig rig;
    LinkUp(rig, ESimFamily::Esc);
    rig.sim->ClearRecords();

    rig.Select(ESimFamily::Esc);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    rig.Paint();
    EXPECT_EQ(rig.UsbLamp(), kLampRed);
    EXPECT_EQ(rig.DeviceLamp(), kLampRed);
    EXPECT_TRUE(rig.VersionText().empty());
    EXPECT_EQ(rig.StatusText(), rig.dlg.Texts().USBESCNOCONN);

    rig.Tick();
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.VersionRequests(), 1);
    rig.Paint();
    EXPECT_EQ(rig.VersionText(), kSimVersionText);
}

// With an ORNIII device and an ESC adapter both present, each family links to its own device.
TEST(LinkWalk, SwitchingFromOrniiiToEscLinksTheEscAdapter) {
    CControllerRig rig;
    CDeviceSimulator& orniii = rig.Plug(ESimFamily::Orniii);
    CDeviceSimulator esc(ESimFamily::Esc);
    esc.SetVersion({0x02, 0x00, 0x01, 0x09, 0, 0, 0});
    ASSERT_TRUE(esc.Start());
    rig.source->Add(esc);
    rig.Select(ESimFamily::Orniii);
    rig.Tick();
    rig.Tick();
    ASSERT_EQ(rig.dlg.LinkState(), 2);
    ASSERT_TRUE(rig.dlg.Port().IsOpen());

    rig.Select(ESimFamily::Esc);
    EXPECT_FALSE(rig.dlg.Port().IsOpen()) << "closed before the first ESC poll";
    orniii.ClearRecords();
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 1);
    rig.Tick();
    EXPECT_EQ(rig.dlg.LinkState(), 2);
    EXPECT_EQ(rig.VersionText(), std::string("02.00.01.09"));
    EXPECT_TRUE(orniii.Received().empty());
    ControllerPort(rig.dlg).Close();
    esc.Stop();
}

TEST(LinkWalk, OnlyThePollTimerPolls) {
    CControllerRig rig;
    rig.Plug(ESimFamily::Esc);
    rig.Select(ESimFamily::Esc);
    rig.host.ClearLog();

    rig.dlg.OnTimer(POLL_TIMER_ID + 1);
    EXPECT_EQ(rig.dlg.LinkState(), 0);
    EXPECT_FALSE(rig.dlg.Port().IsOpen());
    EXPECT_TRUE(rig.host.invalidated.empty());
}

}  // namespace

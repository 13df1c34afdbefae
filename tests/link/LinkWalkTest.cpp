// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "DeviceBehaviour.h"
#include "LinkBench.h"
#include "app/ControlIds.h"
#include "serial/CSerialPort.h"
#include "ui/LampColours.h"

namespace {

// Brings an ESC or Zo-Ke device up to state 2 with its version shown.
void LinkUp(CLinkBench& bench, ESimFamily eFamily) {
    bench.Plug(eFamily);
    bench.Select(eFamily);
    bench.Tick();
    bench.Tick();
    bench.Paint();
    ASSERT_EQ(bench.dlg.m_nLinkState, 2);
    ASSERT_EQ(bench.VersionText(), kSimVersionText);
}

TEST(LinkWalk, PlugInReachesState2InTwoTicks) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Esc);
    bench.Select(ESimFamily::Esc);
    bench.Paint();

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampGreen);
    EXPECT_EQ(bench.DeviceLamp(), kLampRed);
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBCONNESCNO);
    EXPECT_TRUE(bench.VersionText().isEmpty());

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampGreen);
    EXPECT_EQ(bench.DeviceLamp(), kLampGreen);
    EXPECT_EQ(bench.VersionText(), kSimVersionText);
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBESCCONN);
    EXPECT_EQ(bench.dlg.m_abyVersion[3], 0x05);
    EXPECT_EQ(bench.dlg.m_abyVersion[6], kDefaultSimVersion[6]);
    EXPECT_EQ(bench.dlg.m_abyVersion[7], 0) << "the eighth byte is never filled";
    EXPECT_TRUE(bench.OnlyLampsInvalidated());
}

TEST(LinkWalk, ZokAnswerKeepsEscInState1AndLinksUnderZok) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Zoke);
    bench.Select(ESimFamily::Esc);
    for (int nTick = 0; nTick < 3; ++nTick) {
        bench.Tick();
        EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    }
    EXPECT_EQ(bench.VersionRequests(), 0);

    bench.Select(ESimFamily::Zoke);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    bench.Paint();
    EXPECT_EQ(bench.VersionText(), kSimVersionText);
}

TEST(LinkWalk, DeviceRemovedInState2FallsTo1AndEmptiesTheVersion) {
    CLinkBench bench;
    LinkUp(bench, ESimFamily::Esc);
    bench.host.ClearLog();
    SFaultPlan plan;
    plan.bSilent = true;
    bench.sim->SetFaultPlan(plan);

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    EXPECT_TRUE(bench.dlg.m_port.IsOpen());
    ASSERT_EQ(bench.host.invalidated.size(), 1u);
    EXPECT_EQ(bench.host.invalidated[0], bench.dlg.m_rcLamps);
    EXPECT_EQ(bench.VersionText(), kSimVersionText) << "the paint empties it, not the poll";

    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampGreen);
    EXPECT_EQ(bench.DeviceLamp(), kLampRed);
    EXPECT_TRUE(bench.VersionText().isEmpty());
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBCONNESCNO);
}

TEST(LinkWalk, AdapterUnpluggedInState2FallsTo0WithThePortClosed) {
    CLinkBench bench;
    LinkUp(bench, ESimFamily::Esc);
    bench.host.ClearLog();
    UnplugAndSettle(*bench.sim);

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 0);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampRed);
    EXPECT_EQ(bench.DeviceLamp(), kLampRed);
    EXPECT_TRUE(bench.VersionText().isEmpty());
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBESCNOCONN);

    // Plugged in again, the adapter is attached afresh.
    ASSERT_TRUE(bench.sim->Plug());
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
}

TEST(LinkWalk, AfterAnUpdateTheVersionIsReadOnceAndTheSuccessTextStays) {
    CLinkBench bench;
    LinkUp(bench, ESimFamily::Esc);
    bench.sim->SetVersion(kDefaultSimUpdatedVersion);
    // What a completed run leaves behind.
    bench.dlg.m_nLinkState = 3;
    bench.dlg.m_bRefreshVersion = 1;
    bench.Paint();
    ASSERT_EQ(bench.StatusText(), bench.dlg.m_ui.ESC_SUCCESSFUL);
    bench.sim->ClearRecords();

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 3);
    EXPECT_EQ(bench.dlg.m_bRefreshVersion, 0);
    EXPECT_EQ(bench.VersionRequests(), 1);
    EXPECT_EQ(bench.VersionText(), QStringLiteral("01.02.0A.06"));

    for (int nTick = 0; nTick < 2; ++nTick) {
        bench.Tick();
        bench.Paint();
    }
    EXPECT_EQ(bench.VersionRequests(), 1);
    EXPECT_EQ(bench.dlg.m_nLinkState, 3);
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.ESC_SUCCESSFUL);
    EXPECT_EQ(bench.VersionText(), QStringLiteral("01.02.0A.06"));
    EXPECT_EQ(bench.DeviceLamp(), kLampGreen);

    SFaultPlan plan;
    plan.bSilent = true;
    bench.sim->SetFaultPlan(plan);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Paint();
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBCONNESCNO);
    EXPECT_TRUE(bench.VersionText().isEmpty());
}

TEST(LinkWalk, FamilySwitchAndBackBuildsTheLinkAgain) {
    CLinkBench bench;
    LinkUp(bench, ESimFamily::Esc);
    bench.Select(ESimFamily::Zoke);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    bench.Paint();
    EXPECT_TRUE(bench.VersionText().isEmpty());
    bench.Select(ESimFamily::Esc);
    bench.sim->ClearRecords();

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    EXPECT_EQ(bench.VersionRequests(), 1);
    bench.Paint();
    EXPECT_EQ(bench.VersionText(), kSimVersionText);
}

TEST(LinkWalk, OrniiiAnswerWithoutVersionShowsGreenLampsAndNoVersion) {
    CLinkBench bench;
    CDeviceSimulator& sim = bench.Plug(ESimFamily::Orniii);
    sim.SetFaultPlan(SFaultPlan{}.Add(SFaultPlan::SilenceAt(ESimStep::Version)));
    bench.Select(ESimFamily::Orniii);

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Paint();
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampGreen);
    EXPECT_EQ(bench.DeviceLamp(), kLampGreen);
    EXPECT_TRUE(bench.VersionText().isEmpty());
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBESCCONN);

    // Once linked, the version is not asked for again.
    sim.ClearRecords();
    bench.Tick();
    EXPECT_EQ(bench.VersionRequests(), 0);
}

TEST(LinkWalk, OrniiiDeviceFallsSilentAndTheLampsShowItAtOnce) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Orniii);
    bench.Select(ESimFamily::Orniii);
    bench.Tick();
    bench.Tick();
    bench.Paint();
    ASSERT_EQ(bench.VersionText(), kSimVersionText);
    bench.host.ClearLog();
    SFaultPlan plan;
    plan.bSilent = true;
    bench.sim->SetFaultPlan(plan);

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    EXPECT_EQ(bench.host.invalidated.size(), 1u);
    bench.Paint();
    EXPECT_EQ(bench.DeviceLamp(), kLampRed);
    EXPECT_TRUE(bench.VersionText().isEmpty());
}

// The ORNIII flag outlives a switch away and back: one tick is lost before the port is attached.
TEST(LinkWalk, OrniiiLosesOneTickAfterAFamilySwitch) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Orniii);
    bench.Select(ESimFamily::Orniii);
    bench.Tick();
    bench.Tick();
    ASSERT_EQ(bench.dlg.m_nLinkState, 2);
    bench.Select(ESimFamily::Esc);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 0) << "no ESC adapter is present";
    bench.Select(ESimFamily::Orniii);
    EXPECT_EQ(bench.dlg.m_bPortOpen, 1);
    bench.sim->ClearRecords();

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_bPortOpen, 0);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    EXPECT_TRUE(bench.sim->Received().empty());
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_bPortOpen, 1);
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    EXPECT_EQ(bench.VersionRequests(), 1);
}

// An ORNIII run ends with the port closed, state 0 and the refresh flag set.
TEST(LinkWalk, OrniiiAfterARunReattachesAndReadsTheVersion) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Orniii);
    bench.Select(ESimFamily::Orniii);
    bench.Tick();
    bench.Tick();
    bench.dlg.m_port.Close();
    bench.dlg.m_nLinkState = 0;
    bench.dlg.m_bRefreshVersion = 1;
    bench.sim->SetVersion(kDefaultSimUpdatedVersion);

    bench.Tick();
    EXPECT_EQ(bench.dlg.m_bPortOpen, 0);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    EXPECT_EQ(bench.dlg.m_bRefreshVersion, 0);
    EXPECT_EQ(bench.VersionText(), QStringLiteral("01.02.0A.06"));
}

TEST(LinkWalk, NoFamilySelectedPollsNothing) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Esc);
    bench.Tick();
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 0);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    EXPECT_TRUE(bench.sim->Received().empty());
    EXPECT_TRUE(bench.host.invalidated.empty());
}

TEST(LinkWalk, ClickingTheSelectedFamilyAgainDropsTheLinkAndBuildsItAgain) {
    CLinkBench bench;
    LinkUp(bench, ESimFamily::Esc);
    bench.sim->ClearRecords();

    bench.Select(ESimFamily::Esc);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    bench.Paint();
    EXPECT_EQ(bench.UsbLamp(), kLampRed);
    EXPECT_EQ(bench.DeviceLamp(), kLampRed);
    EXPECT_TRUE(bench.VersionText().isEmpty());
    EXPECT_EQ(bench.StatusText(), bench.dlg.m_ui.USBESCNOCONN);

    bench.Tick();
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    EXPECT_EQ(bench.VersionRequests(), 1);
    bench.Paint();
    EXPECT_EQ(bench.VersionText(), kSimVersionText);
}

// With an ORNIII device and an ESC adapter both present, each family links to its own device.
TEST(LinkWalk, SwitchingFromOrniiiToEscLinksTheEscAdapter) {
    CLinkBench bench;
    CDeviceSimulator& orniii = bench.Plug(ESimFamily::Orniii);
    CDeviceSimulator esc(ESimFamily::Esc);
    esc.SetVersion({0x02, 0x00, 0x01, 0x09, 0, 0, 0});
    ASSERT_TRUE(esc.Start());
    bench.source->Add(esc);
    bench.Select(ESimFamily::Orniii);
    bench.Tick();
    bench.Tick();
    ASSERT_EQ(bench.dlg.m_nLinkState, 2);
    ASSERT_TRUE(bench.dlg.m_port.IsOpen());

    bench.Select(ESimFamily::Esc);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen()) << "closed before the first ESC poll";
    orniii.ClearRecords();
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 1);
    bench.Tick();
    EXPECT_EQ(bench.dlg.m_nLinkState, 2);
    EXPECT_EQ(bench.VersionText(), QStringLiteral("02.00.01.09"));
    EXPECT_TRUE(orniii.Received().empty());
    bench.dlg.m_port.Close();
    esc.Stop();
}

TEST(LinkWalk, OnlyThePollTimerPolls) {
    CLinkBench bench;
    bench.Plug(ESimFamily::Esc);
    bench.Select(ESimFamily::Esc);
    bench.host.ClearLog();

    bench.dlg.OnTimer(POLL_TIMER_ID + 1);
    EXPECT_EQ(bench.dlg.m_nLinkState, 0);
    EXPECT_FALSE(bench.dlg.m_port.IsOpen());
    EXPECT_TRUE(bench.host.invalidated.empty());
}

}  // namespace

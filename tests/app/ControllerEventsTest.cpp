// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <vector>

#include "CLanguageSettingScope.h"
#include "CRecordingHost.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "ui/MessageTexts.h"

namespace {

const std::string kNoAdapter =
    "Connect your USB adapter to PC, and select update device.Red signal changes to Green.";

// The recording host with a log of every enable and disable, in order.
class CEnableLogHost : public CRecordingHost {
public:
    void EnableWindow(int nId, bool bEnable) override {
        CRecordingHost::EnableWindow(nId, bEnable);
        enableLog.emplace_back(nId, bEnable);
    }
    std::vector<std::pair<int, bool>> enableLog;
};

// A pseudo-terminal whose slave the port can open; the master stays open for the test's length.
class CPty {
public:
    CPty() {
        m_nMaster = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_nMaster >= 0 && grantpt(m_nMaster) == 0 && unlockpt(m_nMaster) == 0) {
            m_strSlave = ptsname(m_nMaster);
        }
    }
    ~CPty() {
        if (m_nMaster >= 0) {
            close(m_nMaster);
        }
    }
    std::string PortName() const { return "COM:" + m_strSlave; }

private:
    int m_nMaster = -1;
    std::string m_strSlave;
};

class Controller : public ::testing::Test {
protected:
    void Start() {
        ASSERT_TRUE(dlg.OnInitDialog());
        host.ClearLog();
        host.enableLog.clear();
    }

    CLanguageSettingScope scope;
    CEnableLogHost host;
    CKelvoranUpdateToolDlg dlg{host};
};

TEST_F(Controller, ConstructedStateIsZeroWithTheIconAndBaudRate) {
    EXPECT_EQ(dlg.OnQueryDragIcon(), IDR_MAINFRAME);
    EXPECT_EQ(dlg.Texts(), SUiTexts{});
    EXPECT_EQ(dlg.UsbLampRect(), SRect{});
    EXPECT_EQ(dlg.DeviceLampRect(), SRect{});
    EXPECT_EQ(dlg.LampsRect(), SRect{});
    EXPECT_EQ(dlg.LinkState(), 0);
    EXPECT_EQ(dlg.ShownLinkState(), 0);
    EXPECT_EQ(dlg.PortOpenFlag(), 0);
    EXPECT_FALSE(dlg.Port().IsOpen());
    EXPECT_FALSE(dlg.Port().NoEcho());
    EXPECT_TRUE(dlg.Port().ListedDevices().empty());
    EXPECT_EQ(dlg.RefreshVersionFlag(), 0);
    EXPECT_EQ(std::vector<uint8_t>(std::begin(dlg.Version()), std::end(dlg.Version())),
              std::vector<uint8_t>(8, 0));
    EXPECT_EQ(dlg.DeviceKind(), DEVICE_NONE);
    EXPECT_EQ(dlg.BaudRate(), 19200);
    EXPECT_TRUE(host.controlTexts.empty());
}

TEST_F(Controller, InitSetsIconsMenuTextsLampsAndTimer) {
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(host.icons,
              (std::vector<std::pair<int, bool>>{{IDR_MAINFRAME, true}, {IDR_MAINFRAME, false}}));
    ASSERT_EQ(host.systemMenuItems.size(), 1u);
    EXPECT_EQ(host.systemMenuItems[0].first, IDM_ABOUTBOX);
    EXPECT_EQ(host.systemMenuItems[0].second, std::string(msg::kAboutMenuItem));
    EXPECT_EQ(host.strWindowText, "Kelvoran Update Tool V1.0.9");
    const std::map<int, std::string> expected = {
        {IDC_GROUP_VERSION, "Device S/W Version"},
        {IDC_GROUP_CONN_STATE, "Connection Status"},
        {IDC_USB_STATE, "USB Adapter State"},
        {IDC_DEVICE_STATE, "Device State"},
        {IDC_UPDATE, "Update"},
        {IDC_GROUP_DEVICE_LINK, "Device link"},
        {IDC_FIRMWARE_VERSION, ""},
        {IDC_STATUS, kNoAdapter},
        {IDC_GROUP_DEVICE_SELECT, "Device Selection"},
    };
    EXPECT_EQ(host.controlTexts, expected);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        EXPECT_EQ(host.History(it->first).size(), 1u) << it->first;
    }
    EXPECT_EQ(dlg.UsbLampRect(), host.GetControlRect(IDC_USB_LAMP));
    EXPECT_EQ(dlg.DeviceLampRect(), host.GetControlRect(IDC_DEVICE_LAMP));
    EXPECT_EQ(dlg.LampsRect(), (SRect{dlg.UsbLampRect().left, dlg.UsbLampRect().top,
                                      dlg.DeviceLampRect().right, dlg.DeviceLampRect().bottom}));
    EXPECT_EQ(host.timerLog, std::vector<std::string>{"set 1 500"});
    EXPECT_EQ(dlg.ShownLinkState(), 0);
    EXPECT_TRUE(host.invalidated.empty());
}

TEST_F(Controller, TicksWithoutAFamilyDoNothing) {
    Start();
    for (int i = 0; i < 5; ++i) {
        dlg.OnTimer(POLL_TIMER_ID);
    }
    dlg.OnTimer(2);
    EXPECT_EQ(dlg.LinkState(), 0);
    EXPECT_FALSE(dlg.Port().IsOpen());
    EXPECT_TRUE(dlg.Port().ListedDevices().empty());
    EXPECT_TRUE(host.textHistory.empty());
    EXPECT_TRUE(host.invalidated.empty());
    EXPECT_TRUE(host.timerLog.empty());
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 500u);
}

TEST_F(Controller, UpdateWithoutAFamilyOnlyDisablesAndEnablesTheButton) {
    Start();
    dlg.OnBnClickedUpdate();
    EXPECT_EQ(host.enableLog,
              (std::vector<std::pair<int, bool>>{{IDC_UPDATE, false}, {IDC_UPDATE, true}}));
    EXPECT_TRUE(host.IsEnabled(IDC_UPDATE));
    EXPECT_TRUE(host.messageBoxes.empty());
    EXPECT_TRUE(host.fileFilters.empty());
    EXPECT_TRUE(host.timerLog.empty());
    EXPECT_TRUE(host.textHistory.empty());
    EXPECT_EQ(host.nPumps, 0);
}

struct SFamilyCase {
    const char* szName;
    void (CKelvoranUpdateToolDlg::*click)();
    int32_t nDeviceKind;
};

void PrintTo(const SFamilyCase& c, std::ostream* os) {
    *os << c.szName;
}

const SFamilyCase kFamilyCases[] = {
    {"Esc", &CKelvoranUpdateToolDlg::OnBnClickedEsc, DEVICE_ESC},
    {"Zok", &CKelvoranUpdateToolDlg::OnBnClickedZok, DEVICE_ZOKE},
    {"Orniii", &CKelvoranUpdateToolDlg::OnBnClickedOrniii, DEVICE_ORNIII},
};

class FamilyClick : public Controller, public ::testing::WithParamInterface<SFamilyCase> {
protected:
    // A live link: the port open, the device answering, the version read.
    void Link() {
        ASSERT_TRUE(ControllerPort(dlg).Open(pty.PortName(), false, 19200));
        SetUpController(dlg, {.nShownLinkState = 2,
                              .nLinkState = 2,
                              .bPortOpen = 1,
                              .bRefreshVersion = 1,
                              .abyVersion = {{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}}});
        host.SetTimer(POLL_TIMER_ID, 200);
        host.ClearLog();
    }
    void Click() { (dlg.*GetParam().click)(); }

    CPty pty;
};

TEST_P(FamilyClick, DropsTheLinkAndRestartsThePoll) {
    Start();
    Link();
    Click();
    EXPECT_EQ(host.timerLog, (std::vector<std::string>{"kill 1", "set 1 500"}));
    EXPECT_EQ(host.TimerPeriod(POLL_TIMER_ID), 500u);
    EXPECT_EQ(dlg.DeviceKind(), GetParam().nDeviceKind);
    EXPECT_EQ(dlg.LinkState(), 0);
    EXPECT_EQ(host.invalidated, std::vector<SRect>{dlg.LampsRect()});
    EXPECT_FALSE(dlg.Port().IsOpen());
    // The rest waits for the next paint and the next tick.
    EXPECT_EQ(dlg.ShownLinkState(), 2);
    EXPECT_EQ(dlg.PortOpenFlag(), 1);
    EXPECT_EQ(dlg.RefreshVersionFlag(), 1);
    EXPECT_EQ(dlg.Version()[0], 1);
    EXPECT_EQ(dlg.Version()[7], 8);
    EXPECT_TRUE(host.textHistory.empty());
    EXPECT_TRUE(host.messageBoxes.empty());
}

TEST_P(FamilyClick, SecondClickOnTheSameFamilyDropsTheLinkAgain) {
    Start();
    Click();
    Link();
    Click();
    EXPECT_EQ(dlg.DeviceKind(), GetParam().nDeviceKind);
    EXPECT_EQ(dlg.LinkState(), 0);
    EXPECT_FALSE(dlg.Port().IsOpen());
    EXPECT_EQ(host.timerLog, (std::vector<std::string>{"kill 1", "set 1 500"}));
    EXPECT_EQ(host.invalidated, std::vector<SRect>{dlg.LampsRect()});
}

TEST_P(FamilyClick, NextPaintShowsTheStateZeroTexts) {
    Start();
    Link();
    host.SetDlgItemText(IDC_STATUS, "ready");
    host.SetDlgItemText(IDC_FIRMWARE_VERSION, "01.02.03.04");
    Click();
    dlg.OnPaint();
    EXPECT_EQ(host.GetDlgItemText(IDC_STATUS), kNoAdapter);
    EXPECT_EQ(host.GetDlgItemText(IDC_FIRMWARE_VERSION), std::string());
    EXPECT_EQ(dlg.ShownLinkState(), 0);
}

INSTANTIATE_TEST_SUITE_P(Families, FamilyClick, ::testing::ValuesIn(kFamilyCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(Controller, DestroyingTheDialogClosesThePort) {
    CPty pty;
    CRecordingHost otherHost;
    auto pDlg = std::make_unique<CKelvoranUpdateToolDlg>(otherHost);
    ASSERT_TRUE(ControllerPort(*pDlg).Open(pty.PortName(), false, 19200));
    ASSERT_TRUE(pDlg->Port().IsOpen());
    pDlg.reset();
    // The port is free again: a second opener gets it.
    CSerialPort port;
    EXPECT_TRUE(port.Open(pty.PortName(), false, 19200));
}

TEST_F(Controller, SystemCommands16To31OpenTheAboutBox) {
    Start();
    for (unsigned nId = 16; nId <= 31; ++nId) {
        dlg.OnSysCommand(nId);
    }
    EXPECT_EQ(host.nAboutBoxes, 16);
    EXPECT_TRUE(host.defaultSysCommands.empty());
}

TEST_F(Controller, OtherSystemCommandsKeepTheirOrdinaryHandling) {
    Start();
    const std::vector<unsigned> others = {0, 1, 15, 32, 33, 0x0110, 0xF020, 0xF060, 0xF120};
    for (const unsigned nId : others) {
        dlg.OnSysCommand(nId);
    }
    EXPECT_EQ(host.defaultSysCommands, others);
    EXPECT_EQ(host.nAboutBoxes, 0);
}

}  // namespace

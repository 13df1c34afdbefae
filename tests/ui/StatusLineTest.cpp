// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <optional>

#include "CLanguageSettingScope.h"
#include "CRecordingHost.h"
#include "ControllerSetUp.h"
#include "app/CKelvoranUpdateToolDlg.h"
#include "common/ControlIds.h"
#include "ui/LampColours.h"

namespace {

const std::string kNoAdapter =
    "Connect your USB adapter to PC, and select update device.Red signal changes to Green.";
const std::string kNoDevice = "Connect your Device to USB adaptor, Red signal change to Green.";
const std::string kReady = "The software update is ready. Press the Update button..";
const std::string kEscDone =
    "Update completed. Remove the device from the USB adapter and enjoy the latest features and "
    "feel.";
const std::string kOtherDone = "Update completed. Remove the device from the USB adapter.";
const std::string kVersion = "01.02.03.04";
const std::string kOldStatus = "old status";

// A started controller with English texts whose status line and version text carry markers.
class StatusLine : public ::testing::Test {
protected:
    void SetUp() override {
        dlg.OnInitDialog();
        host.SetDlgItemText(IDC_FIRMWARE_VERSION, kVersion);
        host.SetDlgItemText(IDC_STATUS, kOldStatus);
        host.ClearLog();
    }
    void Paint() { dlg.OnPaint(); }
    std::string Status() const { return host.GetDlgItemText(IDC_STATUS); }
    std::string Version() const { return host.GetDlgItemText(IDC_FIRMWARE_VERSION); }

    CLanguageSettingScope scope;
    CRecordingHost host;
    CKelvoranUpdateToolDlg dlg{host};
};

struct SStateCase {
    const char* szName;
    uint8_t nLinkState;
    int32_t nDeviceKind;
    std::optional<std::string> status;  // none: left as it was
    bool bVersionCleared;
};

void PrintTo(const SStateCase& c, std::ostream* os) {
    *os << c.szName;
}

const SStateCase kStateCases[] = {
    {"NoAdapter", 0, DEVICE_ESC, kNoAdapter, true},
    {"NoDevice", 1, DEVICE_ZOKE, kNoDevice, true},
    {"Ready", 2, DEVICE_ORNIII, kReady, false},
    {"DoneEsc", 3, DEVICE_ESC, kEscDone, false},
    {"DoneZok", 3, DEVICE_ZOKE, kOtherDone, false},
    {"DoneOrniii", 3, DEVICE_ORNIII, kOtherDone, false},
    {"DoneNoFamily", 3, DEVICE_NONE, kOtherDone, false},
    {"Unknown4", 4, DEVICE_ESC, std::nullopt, false},
    {"Unknown255", 255, DEVICE_ESC, std::nullopt, false},
};

class StatusLineByState : public StatusLine, public ::testing::WithParamInterface<SStateCase> {};

TEST_P(StatusLineByState, PaintWritesTheStateTexts) {
    const SStateCase& c = GetParam();
    SetUpController(dlg, {.nShownLinkState = c.nLinkState == 0 ? 1 : 0,
                          .nLinkState = c.nLinkState,
                          .nDeviceKind = c.nDeviceKind});
    Paint();
    EXPECT_EQ(Status(), c.status.value_or(kOldStatus));
    EXPECT_EQ(Version(), c.bVersionCleared ? std::string() : kVersion);
    EXPECT_EQ(dlg.ShownLinkState(), c.nLinkState);
}

TEST_P(StatusLineByState, RepaintInTheShownStateWritesNothing) {
    const SStateCase& c = GetParam();
    SetUpController(dlg, {.nShownLinkState = c.nLinkState,
                          .nLinkState = c.nLinkState,
                          .nDeviceKind = c.nDeviceKind});
    Paint();
    Paint();
    EXPECT_TRUE(host.textHistory.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusLineByState, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.szName); });

TEST_F(StatusLine, TransferringTextStandsThroughPaintsUntilTheRunEnds) {
    SetUpController(dlg, {.nLinkState = 2, .nDeviceKind = DEVICE_ESC});
    Paint();
    ASSERT_EQ(Status(), kReady);
    host.SetDlgItemText(IDC_STATUS, dlg.Texts().Transferring);
    SetUpController(dlg, {.nShownLinkState = 2});
    for (int i = 0; i < 3; ++i) {
        Paint();
    }
    EXPECT_EQ(Status(), "Transferring..");
    EXPECT_EQ(Version(), kVersion);
    SetUpController(dlg, {.nLinkState = 3});
    Paint();
    EXPECT_EQ(Status(), kEscDone);
}

TEST_F(StatusLine, FamilyClickShowsStateZeroAtTheNextPaint) {
    SetUpController(dlg, {.nLinkState = 2, .nDeviceKind = DEVICE_ESC});
    Paint();
    dlg.OnBnClickedZok();
    EXPECT_EQ(Status(), kReady);
    Paint();
    EXPECT_EQ(Status(), kNoAdapter);
    EXPECT_EQ(Version(), std::string());
}

TEST_F(StatusLine, StateAboveThreeIsTakenAsShownWithoutWriting) {
    SetUpController(dlg, {.nLinkState = 7});
    Paint();
    EXPECT_EQ(dlg.ShownLinkState(), 7);
    EXPECT_TRUE(host.textHistory.empty());
    SetUpController(dlg, {.nLinkState = 0});
    Paint();
    EXPECT_EQ(Status(), kNoAdapter);
}

struct SLampCase {
    uint8_t nLinkState;
    SRgb usb;
    SRgb device;
};

const SLampCase kLampCases[] = {
    {0, kLampRed, kLampRed},     {1, kLampGreen, kLampRed}, {2, kLampGreen, kLampGreen},
    {3, kLampGreen, kLampGreen}, {4, kLampRed, kLampRed},   {255, kLampRed, kLampRed},
};

TEST_F(StatusLine, PaintDrawsBothLampsThenTheirSunkenEdges) {
    for (const SLampCase& c : kLampCases) {
        host.ClearLog();
        SetUpController(dlg, {.nLinkState = c.nLinkState});
        Paint();
        ASSERT_EQ(host.filledRects.size(), 2u);
        EXPECT_EQ(host.filledRects[0].rect, dlg.UsbLampRect());
        EXPECT_EQ(host.filledRects[0].colour, c.usb) << int(c.nLinkState);
        EXPECT_EQ(host.filledRects[1].rect, dlg.DeviceLampRect());
        EXPECT_EQ(host.filledRects[1].colour, c.device) << int(c.nLinkState);
        EXPECT_EQ(host.sunkenEdges, (std::vector<SRect>{dlg.UsbLampRect(), dlg.DeviceLampRect()}));
    }
}

TEST_F(StatusLine, MinimisedWindowDrawsNoLampAndKeepsTheStatusLine) {
    host.bIconic = true;
    SetUpController(dlg, {.nLinkState = 2});
    Paint();
    EXPECT_TRUE(host.filledRects.empty());
    EXPECT_TRUE(host.sunkenEdges.empty());
    EXPECT_EQ(Status(), kOldStatus);
    host.bIconic = false;
    Paint();
    EXPECT_EQ(Status(), kReady);
}

}  // namespace

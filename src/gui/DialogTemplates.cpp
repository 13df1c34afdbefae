// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DialogTemplates.h"

#include <array>

#include "common/ControlIds.h"
#include "ui/MessageTexts.h"

namespace {

using enum EControlKind;

constexpr std::array<SControlTemplate, 17> kMainControls = {{
    {IDC_RADIO_ESC, RadioButton, "ESC", 116, 15, 61, 10},
    {IDC_RADIO_ZOK, RadioButton, "Zo-Ke / S.BUS", 116, 25, 61, 10},
    {IDC_RADIO_ORNIII, RadioButton, "ORNIII", 116, 35, 37, 10},
    {IDC_UPDATE, DefaultPushButton, "Update", 153, 64, 69, 12, kTabStop},
    {IDC_STATUS, StaticTextLeft, "Static", 11, 112, 231, 24},
    {IDC_GROUP_VERSION, GroupBox, "Device S/W Version", 7, 6, 97, 42},
    {IDC_GROUP_DEVICE_SELECT, GroupBox, "DEVICE Selection", 108, 6, 71, 42},
    {IDC_GROUP_CONN_STATE, GroupBox, "Connection Status", 7, 51, 119, 50},
    {IDC_GROUP_DEVICE_LINK, GroupBox, "Device Link", 130, 51, 115, 50},
    {kUnaddressedControlId, GroupBox, "", 7, 102, 238, 39},
    {IDC_PROGRESS, ReadOnlyEditCentred, "", 153, 81, 69, 12, kTabStop},
    {IDC_LOGO, Picture, "", 182, 15, 61, 23},
    {IDC_FIRMWARE_VERSION, StaticTextCentred, "Firmware Version", 18, 23, 73, 8},
    {IDC_USB_LAMP, OwnerDrawnStatic, "", 22, 64, 12, 11},
    {IDC_DEVICE_LAMP, OwnerDrawnStatic, "", 22, 82, 12, 11},
    {IDC_USB_STATE, StaticTextLeft, "USB State", 41, 66, 80, 8},
    {IDC_DEVICE_STATE, StaticTextLeft, "Device State", 41, 84, 80, 8},
}};

constexpr int kIdIcon = kUnaddressedControlId;
constexpr int kIdOk = 1;

constexpr std::array<SControlTemplate, 3> kAboutControls = {{
    {kIdIcon, Icon, "", 14, 14, 21, 20},
    {kUnaddressedControlId, StaticTextLeft, msg::kAboutVersion, 42, 14, 114, 8},
    {kIdOk, DefaultPushButton, msg::kAboutOk, 113, 41, 50, 14, kTabStop},
}};

constexpr SDialogTemplate kMainDialog = {252, 148, "Microsoft Sans Serif", 12, kMainControls};
constexpr SDialogTemplate kAboutDialog = {170, 62, "MS Shell Dlg", 9, kAboutControls};

}  // namespace

const SDialogTemplate& MainDialogTemplate() {
    return kMainDialog;
}

const SDialogTemplate& AboutDialogTemplate() {
    return kAboutDialog;
}

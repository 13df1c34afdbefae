// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiTextTable.h"

#include <array>

namespace {

constexpr std::array<SUiTextEntry, 17> kEntries = {{
    {"DLG_CAPTION", &SUiTexts::DLG_CAPTION, "Kelvoran Update Tool"},
    {"ESCVER", &SUiTexts::ESCVER, "Device S/W Version"},
    {"ConnState", &SUiTexts::ConnState, "Connection Status"},
    {"DeviceLink", &SUiTexts::DeviceLink, "Device link"},
    {"Update", &SUiTexts::Update, "Update"},
    {"USBState", &SUiTexts::USBState, "USB Adapter State"},
    {"DeviceState", &SUiTexts::DeviceState, "Device State"},
    {"UpdateRoutine", &SUiTexts::UpdateRoutine, "Update Routine"},
    {"USBESCNOCONN", &SUiTexts::USBESCNOCONN,
     "Connect your USB adapter to PC, and select update device.Red signal changes to Green."},
    {"USBCONNESCNO", &SUiTexts::USBCONNESCNO,
     "Connect your Device to USB adaptor, Red signal change to Green."},
    {"USBESCCONN", &SUiTexts::USBESCCONN,
     "The software update is ready. Press the Update button.."},
    {"Transferring", &SUiTexts::Transferring, "Transferring.."},
    {"FINISHED", &SUiTexts::FINISHED, "100% done."},
    {"CLOSE", &SUiTexts::CLOSE, "Closing.."},
    {"ESC_SUCCESSFUL", &SUiTexts::ESC_SUCCESSFUL,
     "Update completed. Remove the device from the USB adapter and enjoy the latest features and "
     "feel."},
    {"ZOK_SUCCESSFUL", &SUiTexts::ZOK_SUCCESSFUL,
     "Update completed. Remove the device from the USB adapter."},
    {"DEVICE_SELECT", &SUiTexts::DEVICE_SELECT, "Device Selection"},
}};

}  // namespace

std::span<const SUiTextEntry> UiTextEntries() {
    return kEntries;
}

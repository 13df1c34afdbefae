// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UiTextTable.h"

#include <array>

namespace {

constexpr std::array<SUiTextEntry, 17> kEntries = {{
    {u"DLG_CAPTION", &SUiTexts::DLG_CAPTION, u"Kelvoran Update Tool"},
    {u"ESCVER", &SUiTexts::ESCVER, u"Device S/W Version"},
    {u"ConnState", &SUiTexts::ConnState, u"Connection Status"},
    {u"DeviceLink", &SUiTexts::DeviceLink, u"Device link"},
    {u"Update", &SUiTexts::Update, u"Update"},
    {u"USBState", &SUiTexts::USBState, u"USB Adapter State"},
    {u"DeviceState", &SUiTexts::DeviceState, u"Device State"},
    {u"UpdateRoutine", &SUiTexts::UpdateRoutine, u"Update Routine"},
    {u"USBESCNOCONN", &SUiTexts::USBESCNOCONN,
     u"Connect your USB adapter to PC, and select update device.Red signal changes to Green."},
    {u"USBCONNESCNO", &SUiTexts::USBCONNESCNO,
     u"Connect your Device to USB adaptor, Red signal change to Green."},
    {u"USBESCCONN", &SUiTexts::USBESCCONN,
     u"The software update is ready. Press the Update button.."},
    {u"Transferring", &SUiTexts::Transferring, u"Transferring.."},
    {u"FINISHED", &SUiTexts::FINISHED, u"100% done."},
    {u"CLOSE", &SUiTexts::CLOSE, u"Closing.."},
    {u"ESC_SUCCESSFUL", &SUiTexts::ESC_SUCCESSFUL,
     u"Update completed. Remove the device from the USB adapter and enjoy the latest features and "
     u"feel."},
    {u"ZOK_SUCCESSFUL", &SUiTexts::ZOK_SUCCESSFUL,
     u"Update completed. Remove the device from the USB adapter."},
    {u"DEVICE_SELECT", &SUiTexts::DEVICE_SELECT, u"Device Selection"},
}};

}  // namespace

std::span<const SUiTextEntry> UiTextEntries() {
    return kEntries;
}

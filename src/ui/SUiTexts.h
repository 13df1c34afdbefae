// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The seventeen user-interface texts, in the dialog's declared order. Filled once by LoadUiTexts.
struct SUiTexts {
    std::string USBESCNOCONN;
    std::string USBCONNESCNO;
    std::string USBESCCONN;
    std::string DLG_CAPTION;
    std::string ESCVER;
    std::string DeviceLink;
    std::string ConnState;
    std::string Update;
    std::string USBState;
    std::string DeviceState;
    std::string UpdateRoutine;
    std::string Transferring;
    std::string FINISHED;
    std::string CLOSE;
    std::string ESC_SUCCESSFUL;
    std::string ZOK_SUCCESSFUL;
    std::string DEVICE_SELECT;

    bool operator==(const SUiTexts&) const = default;
};

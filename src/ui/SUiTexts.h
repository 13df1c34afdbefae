// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The seventeen user-interface texts, in the dialog's declared order. Filled once by LoadUiTexts.
struct SUiTexts {
    QString USBESCNOCONN;
    QString USBCONNESCNO;
    QString USBESCCONN;
    QString DLG_CAPTION;
    QString ESCVER;
    QString DeviceLink;
    QString ConnState;
    QString Update;
    QString USBState;
    QString DeviceState;
    QString UpdateRoutine;
    QString Transferring;
    QString FINISHED;
    QString CLOSE;
    QString ESC_SUCCESSFUL;
    QString ZOK_SUCCESSFUL;
    QString DEVICE_SELECT;

    bool operator==(const SUiTexts&) const = default;
};

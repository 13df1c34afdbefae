// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include "serial/SUsbLocation.h"

// One present USB device interface.
struct SSerInfo {
    // Holds the USB identity as vid_vvvv&pid_pppp, never at its very start.
    QString strDevicePath;
    // Ends with the port name in parentheses, such as "(COM3)" or "(COM:/dev/ttyUSB0)".
    QString strFriendlyName;
    // Unknown where the platform does not tell it.
    SUsbLocation location = {};

    bool operator==(const SSerInfo&) const = default;
};

// The growable list of devices from one discovery, in the order the source listed them.
using CSerInfoArray = QList<SSerInfo>;

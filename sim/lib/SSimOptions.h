// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "SimTypes.h"

// How one simulated device behaves when nothing goes wrong.
struct SSimOptions {
    ESimFamily eFamily = ESimFamily::Esc;
    SVersionBytes abyVersion = kDefaultSimVersion;
    // Taken once an update was accepted (see CDeviceSimulator).
    SVersionBytes abyUpdatedVersion = kDefaultSimUpdatedVersion;
    // Bytes take their time on a 19200-baud line, both ways.
    bool bWireTime = false;
    // Once the device has said all it had to, its thread stays awake this long for the host's next
    // byte, so that the byte is stamped when it arrives rather than when a sleeping thread wakes.
    // For measuring the host's turnaround; it costs the waiting thread's CPU. 0: sleeps at once.
    int nAwaitHostUs = 0;
    // A KELVORAN_DEVICE_LIST file that carries the device's entry while it is present.
    QString strListFile;
    // The n of KSIM<n> in the device path; 0 takes the next number of this process.
    int nSerial = 0;
    // ORNIII: how long the device stays away after its restart command.
    int nReenumerateDelayMs = 300;
    // ORNIII: after its restart answer the device stays on its terminal, as one that restarts
    // without leaving the bus: it hears nothing for the re-enumeration delay, then answers in
    // repair mode on the same port.
    bool bRestartInPlace = false;
    // ORNIII: the device starts in repair mode and ignores the restart command.
    bool bStartInRepairMode = false;
    // How long the erase after 0x31 takes before its 0x01.
    int nEraseMs = 0;
    // A USB gadget with the family's identity instead of a pseudo-terminal (configfs and a free
    // USB device controller needed).
    bool bUsb = false;
};

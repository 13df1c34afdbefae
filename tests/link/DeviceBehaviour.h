// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CDeviceSimulator.h"

// What the device on the line does during the tick under test.
enum class EDevice {
    Answers,          // the ping and the version request as a healthy device does
    Absent,           // no device is present at all
    Unplugged,        // the adapter is pulled out
    NoEcho,           // the adapter stops echoing and the device answers nothing
    Silent,           // the device is removed from the adapter, which still echoes
    OtherByte,        // the ping is answered with another family's byte
    ShortVersion,     // the version answer has six bytes
    SilentVersion,    // the ping is answered, the version request is not
    PortClosedBehind  // the port was closed under the poll, as a family switch or a run does
};

// Unplugs the device and waits until its terminal is gone, so that the program's side of the
// line has seen the hang-up; the kernel carries it out a moment after the device closes.
void UnplugAndSettle(CDeviceSimulator& sim);

// Makes the simulated device behave so; the port of the controller is closed for
// PortClosedBehind.
void ApplyDeviceBehaviour(EDevice eDevice, CDeviceSimulator& sim, class CSerialPort& port);

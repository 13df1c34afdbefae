// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "SimTypes.h"
#include "common/SSerInfo.h"

// The product name of a simulated device of the family, as its friendly name begins.
const char* SimProductName(ESimFamily eFamily);
// The device path a simulated device of the family shows with serial number KSIM<nSerial>.
QString MakeSimDevicePath(ESimFamily eFamily, int nSerial);
// The socket "0-<nSerial>" and the serial number KSIM<nSerial>: a device keeps both across its
// restart, as a real one in the same socket does.
SUsbLocation MakeSimLocation(int nSerial);
// The entry of the device while its terminal is at strSlavePath.
SSerInfo MakeSimDeviceEntry(ESimFamily eFamily, int nSerial, const QString& strSlavePath);
// "COM:" and the terminal's path.
QString MakeSimPortName(const QString& strSlavePath);
// The next serial number of this process, from 1.
int NextSimSerial();

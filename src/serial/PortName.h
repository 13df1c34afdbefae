// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Windows names its ports "COM3" and opens them by that name. Elsewhere a port's name is "COM:"
// and its device path, so that a friendly name such as "Bridge (COM:/dev/ttyUSB0)" still
// carries the port after a "COM".
QString PortNameForDevice(const QString& strDevicePath);

// The device that QSerialPort opens for a port name. Elsewhere than on Windows it is the
// canonical device path, so that a symbolic link names the same lock file as the device
// itself. Empty when the name names no existing device.
QString DeviceForPortName(const QString& strPortName);

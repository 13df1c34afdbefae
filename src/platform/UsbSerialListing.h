// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// One present USB serial port as the system lists it.
struct SUsbSerialPort {
    // The USB device interface path: "\\?\usb#vid_10c4&pid_ea60#<serial or port>#{...}", the
    // identity in lower-case hexadecimal after its start.
    std::string strDevicePath;
    // "(<port>) <description>", the port in parentheses first: "(COM3) CP2102 USB to UART" on
    // Windows, "(COM:/dev/ttyUSB0) CP2102 USB to UART" elsewhere, where a port is named "COM:"
    // and its device path so that it still follows a "COM".
    std::string strFriendlyName;
    // The name the serial line opens the port by: "COM3", "/dev/ttyUSB0".
    std::string strPortName;
    // The bus and port path of its USB device ("1-1.2"), on Windows its first location path
    // ("PCIROOT(0)#PCI(1400)#USBROOT(0)#USB(2)"); empty where the system does not tell.
    std::string strUsbPortPath;
    // The serial number its USB device reports; empty for none.
    std::string strSerialNumber;

    bool operator==(const SUsbSerialPort&) const = default;
};

// The USB serial ports present now that tell their USB identity, sorted by the system's name of
// their terminal; on Windows every present USB device interface with a friendly name, in the
// order the system lists them, the port empty where the friendly name holds none.
std::vector<SUsbSerialPort> ListUsbSerialPorts();

// Whether a USB serial port may be present at all, told without listing: listing reads much of
// the device tree, which a poll without any adapter plugged in should not pay for on every tick.
bool MayHaveUsbSerialPorts();

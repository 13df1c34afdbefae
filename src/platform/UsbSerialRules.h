// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/UsbSerialListing.h"

// What the system's device database tells of one terminal device, each text as it stores it.
struct SUsbTerminalFacts {
    // The terminal's name ("ttyUSB0") and its device node ("/dev/ttyUSB0").
    std::string strName;
    std::string strDeviceNode;
    // Whether the terminal hangs below another device; a virtual terminal does not.
    bool bHasParent = false;
    // The identity in hexadecimal ("10c4"), the product with '_' for blanks, the serial number;
    // empty where the database has none.
    std::string strVendorId;
    std::string strProductId;
    std::string strModel;
    std::string strSerialNumber;
    // The bus and port path of the USB device above the terminal; empty for none.
    std::string strUsbPortPath;
};

// The names a USB serial port is listed by, where the system gives no such names itself.
struct SUsbInterfaceNames {
    // "\\?\usb#vid_10c4&pid_ea60#<serial number, or the port without one>#{...}", the identity
    // in lower-case hexadecimal.
    std::string strDevicePath;
    // "(<port>) <description>", without blanks at its end: the port first, so that the first
    // "COM" and the first "(COM" of the name are the port's, whatever the product string holds.
    std::string strFriendlyName;
};
SUsbInterfaceNames NameUsbInterface(uint16_t nVendorId, uint16_t nProductId,
                                    std::string_view serialNumber, std::string_view description,
                                    std::string_view portName);

// The entry of a terminal that tells its USB identity; none for any other. Its texts are those
// of the database read as Latin-1, as the port listing has always shown them.
std::optional<SUsbSerialPort> UsbSerialPortOf(const SUsbTerminalFacts& facts);

// The name a terminal's device node has inside a friendly name: "COM:/dev/ttyUSB0".
std::string MarkedPortName(const std::string& strDeviceNode);

// "1-1.2": the bus, a dash, then the port of each hub on the way, digits and separators only.
bool IsUsbPortPath(std::string_view text);

// A hexadecimal USB identity as the database writes it ("10c4", " 0x10C4 "); none when it is
// not one.
std::optional<uint16_t> ParseUsbId(const std::string& strText);

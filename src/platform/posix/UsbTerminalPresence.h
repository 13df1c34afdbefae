// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The rule on a folder laid out as /sys, for a kernel with USB: some device is on the usb-serial
// bus (ttyUSB) or some interface is bound to cdc_acm (ttyACM), the two drivers the adapters come
// with. It reads two folders and nothing in them, so an idle poll stays cheap even where every
// system call is slow.
bool AnyUsbSerialInterface(const std::string& strSysDir);

// The rule on a folder laid out as /sys/class/tty: some entry links into a USB device. A folder
// that is not there tells nothing, so the answer is yes.
bool AnyTerminalOnUsb(const std::string& strTtyClassDir);

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The port path of the USB device a terminal belongs to ("1-1.2"), read from a folder laid out
// as /sys/class/tty: the terminal's device link leads below the USB device's own folder, which
// carries that name. Empty for a terminal that is not on USB or not there.
std::string UsbPortPathOfTerminal(const std::string& strTtyClassDir,
                                  const std::string& strTerminal);

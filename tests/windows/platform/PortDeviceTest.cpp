// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/PortDevice.h"

// Windows opens a port by its own name; a name that would reach another namespace opens nothing.
TEST(PortDevice, AWindowsPortOpensByItsOwnName) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM3", "COM3"},
        {"COM12", "COM12"},
        {"CNCA0", "CNCA0"},
        {"COM:/dev/ttyUSB0", ""},
        {"COM3\\..\\PhysicalDrive0", ""},
        {"", ""},
    };
    for (const auto& [pszName, pszDevice] : cases) {
        EXPECT_EQ(SerialDeviceForPortName(pszName), pszDevice) << pszName;
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "serial/PortName.h"

namespace {

struct SShownCase {
    std::string strPortName;
    std::string strShown;
};

TEST(PortName, TheUserReadsTheSystemsOwnNameWithoutTheMark) {
    const SShownCase cases[] = {
        {"COM:/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"COM:/dev/pts/7", "/dev/pts/7"},
        {"COM:/tmp/esc adapter (left)", "/tmp/esc adapter (left)"},
        {"COM3", "COM3"},
        {"COM12", "COM12"},
        {"/dev/ttyACM0", "/dev/ttyACM0"},
        {"", ""},
    };
    for (const SShownCase& c : cases) {
        SCOPED_TRACE(c.strPortName);
        EXPECT_EQ(ShownPortName(c.strPortName), c.strShown);
        EXPECT_EQ(ShownPortName(PortNameForDevice(c.strShown)), c.strShown);
    }
}

struct SFriendlyCase {
    std::string strFriendlyName;
    std::string strPortName;
    std::string strShown;
};

TEST(PortName, FriendlyNamesShowThePortTheyHoldAsTheUserNamesIt) {
    const SFriendlyCase cases[] = {
        {"(COM:/dev/ttyUSB0) CP2102 USB to UART", "COM:/dev/ttyUSB0",
         "(/dev/ttyUSB0) CP2102 USB to UART"},
        {"Kelvoran Simulated Adapter (COM:/dev/pts/3)", "COM:/dev/pts/3",
         "Kelvoran Simulated Adapter (/dev/pts/3)"},
        {"COM Port (COM:/dev/ttyACM0)", "COM:/dev/ttyACM0", "COM Port (/dev/ttyACM0)"},
        {"Bridge (COM4)", "COM4", "Bridge (COM4)"},
        {"Bridge (COM:/dev/ttyUSB1)", "COM:/dev/ttyUSB0", "Bridge (COM:/dev/ttyUSB1)"},
        {"Bridge", "", "Bridge"},
    };
    for (const SFriendlyCase& c : cases) {
        SCOPED_TRACE(c.strFriendlyName);
        EXPECT_EQ(ShownFriendlyName(c.strFriendlyName, c.strPortName), c.strShown);
    }
}

}  // namespace

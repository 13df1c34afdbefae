// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CTempFolder.h"
#include "platform/UsbSerialListing.h"
#include "platform/posix/UsbTerminalPresence.h"

namespace {
namespace fs = std::filesystem;

struct STtyFolderCase {
    const char* pszName;
    // Link targets as the kernel writes them, one terminal each.
    std::vector<std::string> targets;
    bool bMayHaveUsb;
};

// A terminal class folder holds links into the device tree; the targets need not exist.
TEST(UsbTerminalPresence, TellsFromWhereTheTerminalsLive) {
    const STtyFolderCase cases[] = {
        {"no terminals", {}, false},
        {"consoles and a built-in port",
         {"../../devices/virtual/tty/tty0", "../../devices/virtual/tty/ptmx",
          "../../devices/platform/serial8250/tty/ttyS0", "../../devices/pnp0/00:04/tty/ttyS1"},
         false},
        {"a USB serial adapter among them",
         {"../../devices/virtual/tty/tty0",
          "../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0"},
         true},
        {"a USB modem port",
         {"../../devices/pci0000:00/0000:00:14.0/usb3/3-1/3-1:1.0/tty/ttyACM0"},
         true},
    };
    for (const STtyFolderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder dir;
        ASSERT_TRUE(dir.IsValid());
        int nEntry = 0;
        for (const std::string& strTarget : c.targets) {
            fs::create_symlink(strTarget, dir.FilePath("tty" + std::to_string(nEntry++)));
        }
        EXPECT_EQ(AnyTerminalOnUsb(dir.Path()), c.bMayHaveUsb);
    }
}

TEST(UsbTerminalPresence, AMissingFolderTellsNothingSoThePortsAreListed) {
    CTempFolder dir;
    EXPECT_TRUE(AnyTerminalOnUsb(dir.FilePath("absent")));
}

struct SSysFolderCase {
    const char* pszName;
    // Entries made below the folder, as paths relative to it.
    std::vector<std::string> entries;
    bool bMayHaveUsb;
};

// Only the two adapter drivers' folders count; the driver folders hold files of their own too.
TEST(UsbTerminalPresence, TellsFromTheTwoAdapterDriversOfTheUsbBus) {
    const SSysFolderCase cases[] = {
        {"neither driver loaded", {"bus/usb/devices/usb1"}, false},
        {"both loaded, nothing bound",
         {"bus/usb-serial/devices/", "bus/usb/drivers/cdc_acm/bind",
          "bus/usb/drivers/cdc_acm/new_id", "bus/usb/drivers/cdc_acm/module"},
         false},
        {"a port on the usb-serial bus", {"bus/usb-serial/devices/ttyUSB0"}, true},
        {"an interface bound to cdc_acm",
         {"bus/usb/drivers/cdc_acm/bind", "bus/usb/drivers/cdc_acm/1-1:1.0"},
         true},
        {"another driver's interface", {"bus/usb/drivers/usbhid/1-2:1.0"}, false},
    };
    for (const SSysFolderCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        CTempFolder dir;
        ASSERT_TRUE(dir.IsValid());
        for (const std::string& strEntry : c.entries) {
            const fs::path path = dir.FilePath(strEntry);
            fs::create_directories(path.parent_path());
            if (strEntry.back() != '/') {
                std::ofstream{path};
            }
        }
        EXPECT_EQ(AnyUsbSerialInterface(dir.Path()), c.bMayHaveUsb);
    }
}

// With no terminal on USB, the full listing has no port with USB ids either.
TEST(UsbTerminalPresence, AgreesWithTheFullListingOnThisMachine) {
    if (MayHaveUsbSerialPorts()) {
        GTEST_SKIP() << "this machine has a USB serial port";
    }
    EXPECT_TRUE(ListUsbSerialPorts().empty());
}
}  // namespace

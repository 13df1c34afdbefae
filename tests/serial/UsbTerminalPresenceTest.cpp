// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QSerialPortInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "serial/UsbTerminalPresence.h"

namespace {

struct STtyFolderCase {
    const char* pszName;
    // Link targets as the kernel writes them, one terminal each.
    QStringList targets;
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
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        int nEntry = 0;
        for (const QString& strTarget : c.targets) {
            ASSERT_TRUE(
                QFile::link(strTarget, dir.filePath(QStringLiteral("tty%1").arg(nEntry++))));
        }
        EXPECT_EQ(AnyTerminalOnUsb(dir.path()), c.bMayHaveUsb);
    }
}

TEST(UsbTerminalPresence, AMissingFolderTellsNothingSoThePortsAreListed) {
    QTemporaryDir dir;
    EXPECT_TRUE(AnyTerminalOnUsb(dir.filePath(QStringLiteral("absent"))));
}

// With no terminal on USB, the full listing has no port with USB ids either.
TEST(UsbTerminalPresence, AgreesWithTheFullListingOnThisMachine) {
    if (MayHaveUsbSerialPorts()) {
        GTEST_SKIP() << "this machine has a USB serial port";
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SCOPED_TRACE(info.systemLocation().toStdString());
        EXPECT_FALSE(info.hasVendorIdentifier() && info.hasProductIdentifier());
    }
}

}  // namespace

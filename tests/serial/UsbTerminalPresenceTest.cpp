// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

struct SSysFolderCase {
    const char* pszName;
    // Entries made below the folder, as paths relative to it.
    QStringList entries;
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
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        for (const QString& strEntry : c.entries) {
            const QString strPath = dir.filePath(strEntry);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(strPath).path()));
            if (!strEntry.endsWith('/')) {
                QFile file(strPath);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        EXPECT_EQ(AnyUsbSerialInterface(dir.path()), c.bMayHaveUsb);
    }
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

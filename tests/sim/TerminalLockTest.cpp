// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QSerialPort>

#include "CDeviceSimulator.h"
#include "TerminalLock.h"

namespace {

TEST(TerminalLockTest, SeesTheLockOfAnOpenSerialPortUntilItCloses) {
    CDeviceSimulator sim(ESimFamily::Esc);
    ASSERT_TRUE(sim.Start());
    EXPECT_FALSE(IsTerminalLocked(sim.SlavePath()));
    {
        QSerialPort port;
        port.setPortName(QString::fromStdString(sim.SlavePath()));
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
        EXPECT_TRUE(IsTerminalLocked(sim.SlavePath()));
    }
    EXPECT_FALSE(IsTerminalLocked(sim.SlavePath()));
}

}  // namespace

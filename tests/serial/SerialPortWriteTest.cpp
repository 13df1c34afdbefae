// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include "CPtyPeer.h"
#include "serial/CSerialPort.h"

namespace {

constexpr uint32_t kLineBaudRate = 19200;

// Counts the socket activations the event loop hands to the port's notifiers.
class CActivationCount : public QObject {
public:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::SockAct && qobject_cast<QSocketNotifier*>(pObject)) {
            ++nActivations;
        }
        return false;
    }
    int nActivations = 0;
};

// An update pumps the event loop after every frame: a finished write must leave it nothing to do.
TEST(SerialPortWrite, AFinishedWriteLeavesTheEventLoopNothingToDeliver) {
    CPtyPeer peer;
    CSerialPort port;
    ASSERT_TRUE(port.Open(peer.PortName(), true, kLineBaudRate));
    CActivationCount count;
    QCoreApplication::instance()->installEventFilter(&count);
    const uint8_t abyFrame[] = {0x3A, 0x00, 0x00, 0x00, 0x01, 0xFF};
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
        ASSERT_TRUE(port.Write(abyFrame, sizeof abyFrame));
        QCoreApplication::processEvents();
    }
    QCoreApplication::instance()->removeEventFilter(&count);
    EXPECT_EQ(count.nActivations, 0);
    EXPECT_EQ(peer.Receive(100).size(), 3 * size_t(sizeof abyFrame));
}

}  // namespace

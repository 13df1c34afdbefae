// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "SimTypes.h"

// When bytes are on the far side of a 19200-baud line, 10 bits a byte, one line each way.
// Switched off, bytes move at once, but their order is kept.
class CWireModel {
public:
    static constexpr int kBaudRate = 19200;
    static constexpr int kBitsPerByte = 10;

    void SetEnabled(bool bOn) { m_bEnabled = bOn; }
    bool Enabled() const { return m_bEnabled; }
    static SimClock::duration ByteTime();

    // The time a byte the host wrote, read by the device at tRead, has fully arrived.
    SimTime Arrival(SimTime tRead);
    // The time a byte the device sends, ready at tReady, has fully reached the host.
    SimTime Departure(SimTime tReady);
    // The time the device's line falls quiet.
    SimTime TransmitIdle() const { return m_tTransmitFree; }
    void Reset();

private:
    bool m_bEnabled = false;
    SimTime m_tReceiveFree{};
    SimTime m_tTransmitFree{};
};

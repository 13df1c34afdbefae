// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiExchange.h"

#include "serial/CSerialPort.h"

bool ReadOrniiiReply(CSerialPort& port, uint32_t nTimeoutMs, uint8_t nExpected) {
    return port.Read(port.m_abyRx, 1, nTimeoutMs) && port.m_abyRx[0] == nExpected;
}

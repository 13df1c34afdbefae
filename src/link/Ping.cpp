// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/Ping.h"

#include "link/LinkProtocol.h"
#include "serial/CSerialPort.h"

EPingOutcome PingDevice(CSerialPort& port, uint8_t nAnswer, uint32_t nAnswerTimeoutMs) {
    return port.ExchangeByte(kPingByte, nAnswer, nAnswerTimeoutMs);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/ByteExchange.h"

#include "serial/CSerialPort.h"

EByteExchange ExchangeByte(CSerialPort& port, uint8_t nSend, uint8_t nAnswer,
                           uint32_t nAnswerTimeoutMs) {
    if (!port.SendByte(nSend)) {
        return EByteExchange::NotSent;
    }
    if (!port.ReadByteEquals(nAnswer, nAnswerTimeoutMs)) {
        return EByteExchange::NoRightAnswer;
    }
    return EByteExchange::RightAnswer;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

class CSerialPort;

// How "send this byte, expect that one within T" ended.
enum class EByteExchange {
    NotSent,        // the purge, the write or the echo failed
    NoRightAnswer,  // no byte in time, or another byte
    RightAnswer,
};

// Sends one byte as CSerialPort::SendByte does, then reads one answer byte within the time.
EByteExchange ExchangeByte(CSerialPort& port, uint8_t nSend, uint8_t nAnswer,
                           uint32_t nAnswerTimeoutMs);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiWire.h"

#include "serial/CSerialPort.h"
#include "update/OrniiiFile.h"

bool RestartCommandAcknowledged(CSerialPort& port) {
    return port.ExchangeByte(orniii::kRestartCommandByte, orniii::kRestartAckByte,
                             orniii::kRestartReplyTimeoutMs) == EByteExchange::RightAnswer;
}

std::optional<ERunEnd> StartAndErase(CSerialPort& port) {
    if (const std::optional<ERunEnd> end =
            ExchangeEnd(port.ExchangeByte(orniii::kStartByte, orniii::kStartAckByte,
                                          orniii::kStartReplyTimeoutMs),
                        ERunEnd::Tx39Timeover, ERunEnd::Tx39Timeover)) {
        return end;
    }
    return ExchangeEnd(
        port.ExchangeByte(orniii::kEraseByte, orniii::kEraseDoneByte, orniii::kEraseReplyTimeoutMs),
        ERunEnd::Tx39Timeover, ERunEnd::EraseFlashTimeout);
}

bool WriteRecord(CSerialPort& port, const uint8_t* pRecord) {
    port.Purge();
    return port.Write(pRecord, kOrniiiRecordBytes);
}

std::optional<ERunEnd> ReadRecordAnswer(CSerialPort& port) {
    const std::optional<uint8_t> reply = port.ReadByte(orniii::kRecordReplyTimeoutMs);
    if (!reply) {
        return ERunEnd::NoReturnMessage;
    }
    if (*reply != orniii::kRecordAckByte) {
        return ERunEnd::DataFrameError;
    }
    return std::nullopt;
}

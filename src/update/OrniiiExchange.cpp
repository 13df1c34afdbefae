// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/OrniiiExchange.h"

#include "serial/CSerialPort.h"
#include "update/OrniiiFile.h"
#include "update/OrniiiProtocol.h"

std::optional<ERunEnd> StartAndErase(CSerialPort& port) {
    if (!port.SendByte(orniii::kStartByte) ||
        !port.ReadByteEquals(orniii::kStartAckByte, orniii::kStartReplyTimeoutMs)) {
        return ERunEnd::Tx39Timeover;
    }
    if (!port.SendByte(orniii::kEraseByte)) {
        return ERunEnd::Tx39Timeover;
    }
    if (!port.ReadByteEquals(orniii::kEraseDoneByte, orniii::kEraseReplyTimeoutMs)) {
        return ERunEnd::EraseFlashTimeout;
    }
    return std::nullopt;
}

std::optional<ERunEnd> SendRecord(CSerialPort& port, const uint8_t* pRecord) {
    port.Purge();
    if (!port.Write(pRecord, kOrniiiRecordBytes)) {
        return ERunEnd::DataTransferError;
    }
    const std::optional<uint8_t> reply = port.ReadByte(orniii::kRecordReplyTimeoutMs);
    if (!reply) {
        return ERunEnd::NoReturnMessage;
    }
    if (*reply != orniii::kRecordAckByte) {
        return ERunEnd::DataFrameError;
    }
    return std::nullopt;
}

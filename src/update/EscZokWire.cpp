// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EscZokWire.h"

#include "serial/CSerialPort.h"

std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port) {
    if (const std::optional<ERunEnd> end = ExchangeEnd(
            port.ExchangeByte(kEnterUpdateByte, kEnterUpdateReplyByte, kHandshakeReplyTimeoutMs),
            ERunEnd::Tx39Timeover, ERunEnd::Rx39Timeover)) {
        return end;
    }
    return ExchangeEnd(
        port.ExchangeByte(kStartTransferByte, kStartTransferReplyByte, kHandshakeReplyTimeoutMs),
        ERunEnd::Tx31Timeover, ERunEnd::Rx31Timeover);
}

EFrameResult ExchangeFrame(CSerialPort& port, const std::vector<uint8_t>& frame) {
    const uint8_t nCount = static_cast<uint8_t>(frame.size());
    for (int nWrite = 1;; ++nWrite) {
        if (!port.Write(frame.data(), nCount)) {
            return EFrameResult::TransferFailed;
        }
        if (!port.ReadEcho(nCount, kFrameEchoTimeoutMs)) {
            return EFrameResult::TransferFailed;
        }
        if (port.ReadByteEquals(kFrameAckByte, kFrameAckTimeoutMs)) {
            return EFrameResult::Acknowledged;
        }
        if (nWrite == kMaxFrameWrites) {
            return EFrameResult::NotAcknowledged;
        }
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EscZokWire.h"

#include "serial/CSerialPort.h"

namespace {

// A byte that was not sent ends the step with its Tx text, one without its answer with its Rx one.
std::optional<ERunEnd> HandshakeStep(CSerialPort& port, uint8_t nSend, uint8_t nAnswer,
                                     ERunEnd notSent, ERunEnd noAnswer) {
    switch (port.ExchangeByte(nSend, nAnswer, kHandshakeReplyTimeoutMs)) {
        case EByteExchange::NotSent:
            return notSent;
        case EByteExchange::NoRightAnswer:
            return noAnswer;
        case EByteExchange::RightAnswer:
            break;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port) {
    if (const std::optional<ERunEnd> end =
            HandshakeStep(port, kEnterUpdateByte, kEnterUpdateReplyByte, ERunEnd::Tx39Timeover,
                          ERunEnd::Rx39Timeover)) {
        return end;
    }
    return HandshakeStep(port, kStartTransferByte, kStartTransferReplyByte, ERunEnd::Tx31Timeover,
                         ERunEnd::Rx31Timeover);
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

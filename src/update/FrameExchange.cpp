// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FrameExchange.h"

#include "serial/CSerialPort.h"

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

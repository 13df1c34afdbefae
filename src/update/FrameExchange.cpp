// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FrameExchange.h"

#include "serial/CSerialPort.h"

namespace {

// The adapter sends back every byte written; its content is of no interest.
bool ReadEcho(CSerialPort& port, uint8_t nCount) {
    uint8_t abyEcho[255];
    return port.Read(abyEcho, nCount, kFrameEchoTimeoutMs);
}

}  // namespace

EFrameResult ExchangeFrame(CSerialPort& port, const std::vector<uint8_t>& frame) {
    const uint8_t nCount = static_cast<uint8_t>(frame.size());
    for (int nWrite = 1;; ++nWrite) {
        if (!port.Write(frame.data(), nCount)) {
            return EFrameResult::TransferFailed;
        }
        if (!port.m_bNoEcho && !ReadEcho(port, nCount)) {
            return EFrameResult::TransferFailed;
        }
        if (port.Read(port.m_abyRx, 1, kFrameAckTimeoutMs) && port.m_abyRx[0] == kFrameAckByte) {
            return EFrameResult::Acknowledged;
        }
        if (nWrite == kMaxFrameWrites) {
            return EFrameResult::NotAcknowledged;
        }
    }
}

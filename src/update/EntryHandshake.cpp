// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EntryHandshake.h"

#include "app/MessageTexts.h"
#include "serial/CSerialPort.h"

namespace {

// Any other byte fails at once; there is no point in waiting out the time.
bool ReadReply(CSerialPort& port, uint8_t nExpected) {
    return port.Read(port.m_abyRx, 1, kHandshakeReplyTimeoutMs) && port.m_abyRx[0] == nExpected;
}

}  // namespace

std::optional<QStringView> RunEntryHandshake(CSerialPort& port) {
    if (!port.SendByte(kEnterUpdateByte)) {
        return msg::kTx39Timeover;
    }
    if (!ReadReply(port, kEnterUpdateReplyByte)) {
        return msg::kRx39Timeover;
    }
    if (!port.SendByte(kStartTransferByte)) {
        return msg::kTx31Timeover;
    }
    if (!ReadReply(port, kStartTransferReplyByte)) {
        return msg::kRx31Timeover;
    }
    return std::nullopt;
}

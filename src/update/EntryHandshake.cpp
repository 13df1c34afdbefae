// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EntryHandshake.h"

#include "app/MessageTexts.h"
#include "serial/CSerialPort.h"

std::optional<QStringView> RunEntryHandshake(CSerialPort& port) {
    if (!port.SendByte(kEnterUpdateByte)) {
        return msg::kTx39Timeover;
    }
    if (!port.ReadByteEquals(kEnterUpdateReplyByte, kHandshakeReplyTimeoutMs)) {
        return msg::kRx39Timeover;
    }
    if (!port.SendByte(kStartTransferByte)) {
        return msg::kTx31Timeover;
    }
    if (!port.ReadByteEquals(kStartTransferReplyByte, kHandshakeReplyTimeoutMs)) {
        return msg::kRx31Timeover;
    }
    return std::nullopt;
}

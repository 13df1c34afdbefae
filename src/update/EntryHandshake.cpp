// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EntryHandshake.h"

#include "serial/CSerialPort.h"

std::optional<ERunEnd> RunEntryHandshake(CSerialPort& port) {
    if (!port.SendByte(kEnterUpdateByte)) {
        return ERunEnd::Tx39Timeover;
    }
    if (!port.ReadByteEquals(kEnterUpdateReplyByte, kHandshakeReplyTimeoutMs)) {
        return ERunEnd::Rx39Timeover;
    }
    if (!port.SendByte(kStartTransferByte)) {
        return ERunEnd::Tx31Timeover;
    }
    if (!port.ReadByteEquals(kStartTransferReplyByte, kHandshakeReplyTimeoutMs)) {
        return ERunEnd::Rx31Timeover;
    }
    return std::nullopt;
}

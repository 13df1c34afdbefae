// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/EntryHandshake.h"

#include <cstdint>

#include "serial/CSerialPort.h"

namespace {
constexpr uint8_t kEnterUpdateByte = 0x39;
constexpr uint8_t kEnterUpdateReplyByte = 0x61;
constexpr uint8_t kStartTransferByte = 0x31;
constexpr uint8_t kStartTransferReplyByte = 0x01;
constexpr uint32_t kHandshakeReplyTimeoutMs = 1000;
}  // namespace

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

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/MessageBoxKind.h"
#include "serial/CSerialPort.h"

// How a press of Update ended.
enum class ERunEnd : uint8_t {
    NotRun,        // no family selected
    NoFileChosen,  // the ORNIII file dialog was cancelled
    Updated,
    // With the error icon: the port, if taken over, stays open for the poll.
    UsbConnectionError,
    DeviceConnectionError,
    FailToOpenFile,
    ReadFileFailed,
    FileIsEmpty,
    FileFormatError,
    PurgeFailed,
    FailedToReadFile,
    InvalidUpgradeFile,
    OrniiiFileIsEmpty,
    // In a plain box: the port is closed.
    Tx39Timeover,
    Rx39Timeover,
    Tx31Timeover,
    Rx31Timeover,
    DataTransferError,
    RepeatOverFourTimes,
    TransferBytesNumberError,
    FrameFormatError,
    RestartIntoRepairModeFail,
    EraseFlashTimeout,
    NoReturnMessage,
    DataFrameError,
};

struct SRunEndMessage {
    std::string_view text;
    EMessageBoxKind kind;
};

// The box that tells the end; none for the ends that show no box.
std::optional<SRunEndMessage> RunEndMessage(ERunEnd end);

// The end a one-byte exchange makes: notSent when the byte did not go out, noAnswer when the
// right answer did not come; none when it did.
std::optional<ERunEnd> ExchangeEnd(EByteExchange result, ERunEnd notSent, ERunEnd noAnswer);

// Whether an end after the port was taken over closes it: a plain box does, an error box keeps the
// port for the poll.
bool EndClosesPort(ERunEnd end);

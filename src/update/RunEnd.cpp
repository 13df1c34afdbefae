// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/RunEnd.h"

#include "ui/MessageTexts.h"

namespace {

SRunEndMessage ErrorBox(std::string_view text) {
    return {text, EMessageBoxKind::ErrorIcon};
}

// The ends of the device exchange that close the port.
SRunEndMessage PlainBox(std::string_view text) {
    return {text, EMessageBoxKind::OkOnly};
}

}  // namespace

std::optional<SRunEndMessage> RunEndMessage(ERunEnd end) {
    switch (end) {
        case ERunEnd::NotRun:
        case ERunEnd::NoFileChosen:
        case ERunEnd::Updated:
            return std::nullopt;
        case ERunEnd::UsbConnectionError:
            return ErrorBox(msg::kUsbConnectionError);
        case ERunEnd::DeviceConnectionError:
            return ErrorBox(msg::kDeviceConnectionError);
        case ERunEnd::FailToOpenFile:
            return ErrorBox(msg::kFailToOpenFile);
        case ERunEnd::ReadFileFailed:
            return ErrorBox(msg::kReadFileFailed);
        case ERunEnd::FileIsEmpty:
            return ErrorBox(msg::kFileIsEmpty);
        case ERunEnd::FileFormatError:
            return ErrorBox(msg::kUpdateFileFormatError);
        case ERunEnd::PurgeFailed:
            return ErrorBox(msg::kPurgeFailed);
        case ERunEnd::FailedToReadFile:
            return ErrorBox(msg::kFailedToReadFile);
        case ERunEnd::InvalidUpgradeFile:
            return ErrorBox(msg::kInvalidUpgradeFile);
        case ERunEnd::OrniiiFileIsEmpty:
            return ErrorBox(msg::kOrniiiFileIsEmpty);
        case ERunEnd::Tx39Timeover:
            return PlainBox(msg::kTx39Timeover);
        case ERunEnd::Rx39Timeover:
            return PlainBox(msg::kRx39Timeover);
        case ERunEnd::Tx31Timeover:
            return PlainBox(msg::kTx31Timeover);
        case ERunEnd::Rx31Timeover:
            return PlainBox(msg::kRx31Timeover);
        case ERunEnd::DataTransferError:
            return PlainBox(msg::kDataTransferError);
        case ERunEnd::RepeatOverFourTimes:
            return PlainBox(msg::kRepeatOverFourTimes);
        case ERunEnd::TransferBytesNumberError:
            return PlainBox(msg::kTransferBytesNumberError);
        case ERunEnd::FrameFormatError:
            return PlainBox(msg::kUpdateFileFormatError);
        case ERunEnd::RestartIntoRepairModeFail:
            return PlainBox(msg::kRestartIntoRepairModeFail);
        case ERunEnd::EraseFlashTimeout:
            return PlainBox(msg::kEraseFlashTimeout);
        case ERunEnd::NoReturnMessage:
            return PlainBox(msg::kNoReturnMessage);
        case ERunEnd::DataFrameError:
            return PlainBox(msg::kDataFrameError);
    }
    return std::nullopt;
}

std::optional<ERunEnd> ExchangeEnd(EByteExchange result, ERunEnd notSent, ERunEnd noAnswer) {
    switch (result) {
        case EByteExchange::ExchangeFailed:
            return notSent;
        case EByteExchange::NoRightAnswer:
            return noAnswer;
        case EByteExchange::RightAnswer:
            break;
    }
    return std::nullopt;
}

bool EndClosesPort(ERunEnd end) {
    const std::optional<SRunEndMessage> message = RunEndMessage(end);
    return message && message->kind == EMessageBoxKind::OkOnly;
}

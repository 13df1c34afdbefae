// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "update/RunEnd.h"

// Which ends close the port, and how a byte exchange's result ends a run.
namespace {

struct SPortRule {
    ERunEnd end;
    bool bClosesPort;
};

TEST(EndClosesPort, APlainBoxClosesThePortAnErrorBoxKeepsIt) {
    const SPortRule rules[] = {
        {ERunEnd::Updated, false},
        {ERunEnd::PurgeFailed, false},
        {ERunEnd::ReadFileFailed, false},
        {ERunEnd::FailedToReadFile, false},
        {ERunEnd::Tx39Timeover, true},
        {ERunEnd::Rx31Timeover, true},
        {ERunEnd::RepeatOverFourTimes, true},
        {ERunEnd::TransferBytesNumberError, true},
        {ERunEnd::FrameFormatError, true},
        {ERunEnd::RestartIntoRepairModeFail, true},
        {ERunEnd::EraseFlashTimeout, true},
        {ERunEnd::DataFrameError, true},
    };
    for (const SPortRule& rule : rules) {
        SCOPED_TRACE(static_cast<int>(rule.end));
        EXPECT_EQ(EndClosesPort(rule.end), rule.bClosesPort);
    }
}

TEST(ExchangeEnd, AByteNotSentAndAMissingAnswerEndTheRunTheirOwnWay) {
    const std::pair<EByteExchange, std::optional<ERunEnd>> rules[] = {
        {EByteExchange::ExchangeFailed, ERunEnd::Tx39Timeover},
        {EByteExchange::NoRightAnswer, ERunEnd::Rx39Timeover},
        {EByteExchange::RightAnswer, std::nullopt},
    };
    for (const auto& [result, end] : rules) {
        EXPECT_EQ(ExchangeEnd(result, ERunEnd::Tx39Timeover, ERunEnd::Rx39Timeover), end);
    }
}

}  // namespace

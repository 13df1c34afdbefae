// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "ProbeProcess.h"

namespace {

const std::string kJapanese = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

// A pipe gets the bytes themselves, and is no terminal.
TEST(WinConsole, APipeGetsTheUtf8Bytes) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"words", kJapanese}));
    EXPECT_EQ(OutputToTheEnd(child), kJapanese + "\nno console\nno columns\n");
}

TEST(WinStopRequest, CtrlCAtTheConsoleAsksForAStopAsAnInterrupt) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(ProbePath(), {"ctrl-c"}));
    EXPECT_EQ(OutputToTheEnd(child), "stop 2\n");
    EXPECT_EQ(child.ExitCode(), 130);
}

}  // namespace

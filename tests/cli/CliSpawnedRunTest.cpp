// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ChildProcess.h"

// A run that another run of the program started (one per device) stops as on SIGTERM when that
// one ends in any way, and ends at once when that one was gone before it could follow it.
namespace {

constexpr const char* kCliProgram = KELVORAN_BINARY_DIR "/src/cli/kelvoran-update-cli";
constexpr uint32_t kEndsWithinMs = 60000;
// No device is ever there: the run waits for one until it is stopped.
constexpr const char* kWaitingRun =
    "KELVORAN_DEVICE_LIST=/nonexistent/devices.list KELVORAN_SPAWNED_BY=%PARENT% \"$0\" "
    "version --family esc --wait 60 --json";

std::string Script(const std::string& strParent, const std::string& strAfter) {
    std::string strRun = kWaitingRun;
    strRun.replace(strRun.find("%PARENT%"), 8, strParent);
    return strRun + strAfter;
}

std::string OutputToTheEnd(CChildProcess& child) {
    std::string strOutput;
    for (int nWait = 0; nWait < 600 && !child.HasEnded(); ++nWait) {
        WaitForChildren({&child}, kEndsWithinMs / 600);
        strOutput += child.TakeOutput();
    }
    EXPECT_TRUE(child.HasEnded());
    return strOutput + child.TakeOutput();
}

// The shell that starts the run is its parent; once the run has told its first event, the
// shell is killed, and the run's lines go on through the pipe.
TEST(CliSpawnedRun, StopsAsOnSigtermWhenItsParentEnds) {
    CChildProcess shell;
    ASSERT_TRUE(
        shell.Start("/bin/sh", {"-c",
                                Script("$$",
                                       " | { IFS= read -r first; printf '%s\\n' \"$first\"; "
                                       "kill -KILL $$; cat; }"),
                                kCliProgram}));
    const std::string strOutput = OutputToTheEnd(shell);
    EXPECT_NE(strOutput.find("{\"event\":\"status\""), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find("\"exit\":143"), std::string::npos) << strOutput;
    EXPECT_NE(strOutput.find("\"result\":\"interrupted\""), std::string::npos) << strOutput;
}

TEST(CliSpawnedRun, EndsAtOnceWhenItsParentWasGoneBeforeIt) {
    CChildProcess shell;
    ASSERT_TRUE(shell.Start("/bin/sh", {"-c", Script("1", "; echo \"status $?\""), kCliProgram}));
    const std::string strOutput = OutputToTheEnd(shell);
    EXPECT_TRUE(strOutput.ends_with("status 143\n")) << strOutput;
    EXPECT_EQ(strOutput.find("\"event\""), std::string::npos) << strOutput;
}

}  // namespace

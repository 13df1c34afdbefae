// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/ChildProcess.h"

namespace {

constexpr uint32_t kEndsWithinMs = 30000;

// Everything the child wrote until it ended; empty when it did not end in time.
std::string OutputToTheEnd(CChildProcess& child) {
    std::string strOutput;
    for (int nWait = 0; nWait < 1000 && !child.HasEnded(); ++nWait) {
        WaitForChildren({&child}, kEndsWithinMs / 1000);
        strOutput += child.TakeOutput();
    }
    return child.HasEnded() ? strOutput + child.TakeOutput() : std::string();
}

std::vector<std::string> Shell(const std::string& strScript) {
    return {"-c", strScript};
}

TEST(ChildProcess, BothStreamsComeMergedInTheirOrderAndTheExitStatusAfterThem) {
    CChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", Shell("echo out; echo err >&2; echo again; exit 7")));
    EXPECT_EQ(OutputToTheEnd(child), "out\nerr\nagain\n");
    EXPECT_EQ(child.ExitCode(), 7);
}

TEST(ChildProcess, ReadsNothingFromItsInput) {
    CChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", Shell("cat; echo \"read $?\"")));
    EXPECT_EQ(OutputToTheEnd(child), "read 0\n");
}

TEST(ChildProcess, TakesItsWordsUnchanged) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(
        "/bin/sh", {"-c", "printf '%s|' \"$@\"", "sh", "two words", "caf\xe9", "", "--x=\"y\""}));
    EXPECT_EQ(OutputToTheEnd(child), "two words|caf\xe9||--x=\"y\"|");
}

// Its own process group keeps a Ctrl+C at the terminal to this program; the mark in its
// environment names this process, so that a run of this program follows its parent.
TEST(ChildProcess, RunsInAGroupOfItsOwnMarkedWithItsParent) {
    CChildProcess child;
    ASSERT_TRUE(child.Start(
        "/bin/sh", Shell("set -- $(cat /proc/$$/stat); echo \"$1 $5 $KELVORAN_SPAWNED_BY\"")));
    const std::string strOutput = OutputToTheEnd(child);
    const std::string strPid = strOutput.substr(0, strOutput.find(' '));
    EXPECT_EQ(strOutput, strPid + ' ' + strPid + ' ' + std::to_string(getpid()) + '\n');
}

TEST(ChildProcess, AProgramThatIsNotThereDoesNotStart) {
    CChildProcess child;
    EXPECT_FALSE(child.Start("/nonexistent/program", {}));
    EXPECT_FALSE(child.HasEnded());
}

// A stop request reaches the child as the signal it came as, unblocked and at its default.
TEST(ChildProcess, AStopPassedOnEndsItAndAKillEndsItAtOnce) {
    for (const EStopRequest request :
         {EStopRequest::Interrupt, EStopRequest::Terminate, EStopRequest::HangUp}) {
        CChildProcess child;
        ASSERT_TRUE(child.Start("/bin/sh", Shell("echo up; exec sleep 60")));
        std::string strOutput;
        while (strOutput.empty() && !child.HasEnded()) {
            WaitForChildren({&child}, kEndsWithinMs);
            strOutput += child.TakeOutput();
        }
        ASSERT_EQ(strOutput, "up\n");
        EXPECT_FALSE(child.WaitForEnd(50));
        child.PassOn(request);
        EXPECT_TRUE(child.WaitForEnd(kEndsWithinMs));
        EXPECT_EQ(child.ExitCode(), std::nullopt);
    }
    CChildProcess child;
    ASSERT_TRUE(child.Start("/bin/sh", Shell("trap '' INT TERM HUP; exec sleep 60")));
    child.Kill();
    EXPECT_TRUE(child.WaitForEnd(kEndsWithinMs));
    EXPECT_EQ(child.ExitCode(), std::nullopt);
}

TEST(ChildProcess, ItsOwnProgramIsTheRunningExecutable) {
    char achPath[4096];
    const ssize_t nLength = readlink("/proc/self/exe", achPath, sizeof achPath);
    ASSERT_GT(nLength, 0);
    EXPECT_EQ(OwnProgramPath(), std::string(achPath, size_t(nLength)));
}

}  // namespace
